/*
 * Writes and reads .BOB panoramas as 8-bit GIFs through giflib, entirely in memory. The encoder
 * appends giflib's output to a std::string through appendToString. The decoder feeds a string to
 * giflib through readFromString and a Source cursor. Decoding skips extension records up to the
 * first image, checks the image's size before allocating any pixels, and puts rows back in place
 * for interlaced images. requireSize is the size check shared with the overlay code.
 */
#include "tools/convert/panorama_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "tools/convert/convert_error.h"

namespace tools::convert {

namespace {

// giflib output callback. UserData is the std::string given to EGifOpen, and returning count
// reports every byte as written.
int appendToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}

// Read position for readFromString; it only grows and never passes bytes->size().
struct Source {
    const std::string* bytes;
    std::size_t position = 0;
};

// Hands giflib at most count bytes. Near the end of the string it returns fewer, and it returns 0
// once the string is used up, which giflib sees as a short read.
int readFromString(GifFileType* gif, GifByteType* into, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t available = source->bytes->size() - source->position;
    const std::size_t taken = std::min(available, static_cast<std::size_t>(count));
    std::memcpy(into, source->bytes->data() + source->position, taken);
    source->position += taken;
    return static_cast<int>(taken);
}

// The unique_ptr deleters below free the colour map and close the decoder on every path, including
// when a ConvertError is thrown.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

struct DecoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        // The close status is ignored; the picture is already complete or an error is already
        // being thrown.
        DGifCloseFile(gif, &error);
    }
};

}  // namespace

void requireSize(const std::string& name, int width, int height, int wantedWidth,
                 int wantedHeight) {
    if (width != wantedWidth || height != wantedHeight) {
        throw ConvertError(name + " is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; it must be " + std::to_string(wantedWidth) + " x " +
                           std::to_string(wantedHeight));
    }
}

std::string encodePanorama(const IndexedPicture& picture, const std::string& name) {
    requireSize(name, picture.width, picture.height, panoramaWidth, panoramaHeight);
    // Entries past the picture's palette stay black and entries past 256 are dropped, so the GIF
    // colour table always has 256 colours.
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < picture.palette.size() && i < colours.size(); ++i) {
        colours[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue};
    }
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, colours.data()));
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToString, &error);
    if (gif == nullptr || !map) {
        throw ConvertError("cannot start a GIF for " + name);
    }
    // The steps are chained through ok so that no line is written after the first failure.
    // EGifCloseFile still runs below either way, because it also frees gif.
    bool ok =
        EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map.get()) != GIF_ERROR &&
        EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> row(static_cast<std::size_t>(picture.width));
    for (int y = 0; ok && y < picture.height; ++y) {
        const auto from = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        std::copy(from, from + picture.width, row.begin());
        ok = EGifPutLine(gif, row.data(), picture.width) != GIF_ERROR;
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !ok) {
        throw ConvertError("cannot encode " + name + " as GIF: " + GifErrorString(error));
    }
    return bytes;
}

IndexedPicture decodePanorama(const std::string& bytes, const std::string& name) {
    // The signature is checked first, so a file of another kind gets a plain message rather than a
    // giflib error.
    if (bytes.rfind("GIF87a", 0) != 0 && bytes.rfind("GIF89a", 0) != 0) {
        throw ConvertError(name + " is not a panorama picture (no GIF signature)");
    }
    Source source{&bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, DecoderCloser> gif(
        DGifOpen(&source, readFromString, &error));
    if (!gif) {
        throw ConvertError(name + " is damaged: " + GifErrorString(error));
    }
    // Record by record rather than all at once, so that no size in the file is trusted with
    // memory before it has been checked.
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            throw ConvertError(name + " is damaged: " + GifErrorString(gif->Error));
        }
        // A file that ends before any image record is refused.
        if (record == TERMINATE_RECORD_TYPE) {
            throw ConvertError(name + " holds no picture");
        }
        // Extension blocks are read to their end and discarded; only the image matters.
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            int status = DGifGetExtension(gif.get(), &code, &block);
            while (status != GIF_ERROR && block != nullptr) {
                status = DGifGetExtensionNext(gif.get(), &block);
            }
            if (status == GIF_ERROR) {
                throw ConvertError(name + " is damaged: " + GifErrorString(gif->Error));
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) {
            continue;
        }
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            throw ConvertError(name + " is damaged: " + GifErrorString(gif->Error));
        }
        break;
    }
    const GifImageDesc& image = gif->Image;
    requireSize(name, image.Width, image.Height, panoramaWidth, panoramaHeight);
    // A local colour table wins over the global one. Without either table, the indexes would have
    // no colours.
    const ColorMapObject* map = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
    if (map == nullptr) {
        throw ConvertError(name + " has no colour table");
    }
    IndexedPicture picture;
    picture.width = image.Width;
    picture.height = image.Height;
    for (int i = 0; i < map->ColorCount; ++i) {
        picture.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    }
    // Padded or cut to 256 entries so that every 8-bit index has a palette entry; the padding is
    // black.
    picture.palette.resize(256);
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    std::vector<int> order;
    // An interlaced GIF stores rows in four passes: every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1. order lists the destination row for each line giflib
    // returns. For 168 rows, the first pass is rows 0, 8, ... 160, which is 21 rows.
    if (image.Interlace) {
        const int first[4] = {0, 4, 2, 1};
        const int step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = first[pass]; y < picture.height; y += step[pass]) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < picture.height; ++y) {
            order.push_back(y);
        }
    }
    for (const int y : order) {
        if (DGifGetLine(gif.get(),
                        picture.pixels.data() + std::size_t(y) * std::size_t(picture.width),
                        picture.width) == GIF_ERROR) {
            throw ConvertError(name + " is damaged: " + GifErrorString(gif->Error));
        }
    }
    return picture;
}

}  // namespace tools::convert
