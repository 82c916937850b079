// GIF decoding over the DOS file layer with giflib, one row at a time, so that a caller drawing
// the picture sees it appear as it is decoded and keeps what was decoded before a fault.

#include "platform/image/gif_kit.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/image/bitmap_info.h"

namespace platform::image {

namespace {

// Larger pictures than this are taken for damage rather than trusted with a row buffer.
constexpr int largestSide = 16384;
constexpr int signatureBytes = 6;

// What giflib's input function works with: the handle, and what became of the reads.
struct Source {
    dos::FileSystem& files;
    dos::Handle handle;
    std::uint64_t delivered = 0;
    bool failed = false;
};

int readFromHandle(GifFileType* gif, GifByteType* buffer, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    if (count <= 0 || source->failed) {
        return 0;
    }
    std::uint32_t transferred = 0;
    try {
        if (source->files.read(source->handle, buffer, static_cast<std::uint32_t>(count),
                               transferred) != dos::Error::none) {
            source->failed = true;
            return 0;
        }
    } catch (...) {
        // Nothing may unwind through giflib's C frames.
        source->failed = true;
        return 0;
    }
    source->delivered += transferred;
    return static_cast<int>(transferred);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// A short read at the end of the file is damage; a read the file layer refused is not.
GifResult failure(const Source& source) {
    return source.failed ? GifResult::readFailed : GifResult::damaged;
}

// Skips extension blocks up to the first image descriptor and reads it.
bool findFirstImage(GifFileType* gif) {
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            return false;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            return DGifGetImageDesc(gif) != GIF_ERROR;
        }
        if (record != EXTENSION_RECORD_TYPE) {
            return false;  // the trailer before any picture, or garbage
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            return false;
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                return false;
            }
        }
    }
}

BitmapInfo colourTableOf(const GifFileType* gif) {
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    std::array<RgbColour, bitmapColourEntries> colours{};
    std::size_t count = 0;
    if (map != nullptr && map->Colors != nullptr && map->ColorCount > 0) {
        count = std::min<std::size_t>(static_cast<std::size_t>(map->ColorCount), colours.size());
        for (std::size_t i = 0; i < count; ++i) {
            colours[i] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue};
        }
    }
    return makeBitmapInfo(gif->Image.Width, gif->Image.Height,
                          std::span<const RgbColour>(colours.data(), count));
}

// Interlaced pictures come in four passes: every eighth row from 0, every eighth from 4, every
// fourth from 2, then every second from 1.
struct Pass {
    int first;
    int step;
};
constexpr std::array<Pass, 4> interlacePasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
constexpr std::array<Pass, 1> sequentialPass{{{0, 1}}};

}  // namespace

GifResult decodeGif(dos::FileSystem& files, dos::Handle handle, ColourTableCallback colourTable,
                    RowCallback row) {
    Source source{files, handle};
    int error = 0;
    const GifFile gif(DGifOpen(&source, readFromHandle, &error));
    if (!gif) {
        if (source.failed) {
            return GifResult::readFailed;
        }
        const bool noSignature =
            error == D_GIF_ERR_NOT_GIF_FILE || source.delivered < signatureBytes;
        return noSignature ? GifResult::notGif : GifResult::damaged;
    }
    if (!findFirstImage(gif.get())) {
        return failure(source);
    }

    const int width = gif->Image.Width;
    const int height = gif->Image.Height;
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide) {
        return GifResult::damaged;
    }

    if (colourTable != nullptr) {
        const BitmapInfo info = colourTableOf(gif.get());
        colourTable(info.data());
    }

    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    const std::span<const Pass> passes =
        gif->Image.Interlace ? std::span<const Pass>(interlacePasses) : sequentialPass;
    for (const Pass& pass : passes) {
        for (int y = pass.first; y < height; y += pass.step) {
            if (DGifGetLine(gif.get(), line.data(), width) == GIF_ERROR) {
                return failure(source);
            }
            if (row != nullptr) {
                row(line.data(), y, width);
            }
        }
    }
    return GifResult::ok;
}

}  // namespace platform::image
