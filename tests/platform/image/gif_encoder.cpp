/*
 * Builds GIF files in memory with giflib from a GifPicture, and makes the test pictures fed to it.
 * encodeGif opens an encoder whose output callback appends to a string. It writes the screen
 * descriptor with the global map, then the optional extension blocks, then each frame through
 * putFrame, and closes the encoder before returning the string. Colour maps are held by
 * unique_ptrs so they are freed on every path, and each giflib status passes through check, which
 * turns a refusal into std::runtime_error.
 */
#include "tests/platform/image/gif_encoder.h"

#include <memory>
#include <stdexcept>

namespace platform::image::fixtures {

namespace {

// giflib's write callback; UserData is the std::string given to EGifOpen, and returning count
// reports every byte as written.
int appendToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

ColourMap makeMap(const std::vector<GifColorType>& colours) {
    if (colours.empty()) {
        return nullptr;
    }
    // giflib gives null for a count that is not a power of two, which becomes an exception here
    // rather than being passed on as no map.
    ColourMap map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map) {
        throw std::runtime_error("colour count must be a power of two up to 256");
    }
    return map;
}

void check(int status, const char* what) {
    if (status == GIF_ERROR) {
        throw std::runtime_error(std::string("giflib refused ") + what);
    }
}

void putExtensions(GifFileType* gif) {
    const std::string comment = "made for a test";
    check(EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE, static_cast<int>(comment.size()),
                           comment.data()),
          "comment");
    const GifByteType control[4] = {0x04, 10, 0, 3};  // transparent index 3, 0.1 s delay
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), "graphic control");
    // An application block of several sub-blocks, to make the decoder walk the chain.
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "application leader");
    check(EGifPutExtensionBlock(gif, 11, "TESTAPP1.00"), "application name");
    const std::string data(200, 'x');
    for (int i = 0; i < 3; ++i) {
        check(EGifPutExtensionBlock(gif, static_cast<int>(data.size()), data.data()),
              "application data");
    }
    check(EGifPutExtensionTrailer(gif), "application trailer");
}

void putFrame(GifFileType* gif, const GifFrame& frame) {
    const ColourMap local = makeMap(frame.localColours);
    check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                           local.get()),
          "image descriptor");
    // EGifPutLine takes a non-const pointer, so each row is copied into this buffer first; pixels
    // must hold width times height entries.
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    const auto putRow = [&](int y) {
        const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
        std::copy(from, from + frame.width, line.begin());
        check(EGifPutLine(gif, line.data(), frame.width), "row");
    };
    if (!frame.interlaced) {
        for (int y = 0; y < frame.height; ++y) {
            putRow(y);
        }
        return;
    }
    // giflib writes rows as given: an interlaced file needs them in pass order.
    const int first[4] = {0, 4, 2, 1};
    const int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = first[pass]; y < frame.height; y += step[pass]) {
            putRow(y);
        }
    }
}

}  // namespace

std::string encodeGif(const GifPicture& picture) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToString, &error);
    if (gif == nullptr) {
        throw std::runtime_error("giflib cannot start a file");
    }
    try {
        // true selects the GIF89 version of the signature.
        EGifSetGifVersion(gif, true);
        const ColourMap global = makeMap(picture.globalColours);
        check(EGifPutScreenDesc(gif, picture.screenWidth, picture.screenHeight, 8, 0, global.get()),
              "screen descriptor");
        if (picture.extensions) {
            putExtensions(gif);
        }
        for (const GifFrame& frame : picture.frames) {
            putFrame(gif, frame);
        }
    } catch (...) {
        // Closing here releases giflib's state before the exception goes on; the close status is
        // ignored.
        EGifCloseFile(gif, &error);
        throw;
    }
    // The string is complete only after closing, which writes the trailer.
    check(EGifCloseFile(gif, &error), "closing the file");
    return bytes;
}

// Entry i is (i, 255 - i, i * 37 + 11) taken modulo 256, e.g. entry 1 is (1, 254, 48); since 37 is
// odd, each channel stays distinct for up to 256 entries.
std::vector<GifColorType> distinctColours(int count) {
    std::vector<GifColorType> colours(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i),
                                                static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>(i * 37 + 11)};
    }
    return colours;
}

std::vector<std::uint8_t> patternPixels(int width, int height, int colours, int seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    // A xorshift generator started from a fixed constant plus seed, so each seed repeats the same
    // pattern on every run.
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Mostly runs (so the data compresses as real pictures do) with noise mixed in.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t x = i % static_cast<std::size_t>(width);
        const std::size_t y = i / static_cast<std::size_t>(width);
        // About one pixel in four takes high bits of the state as noise; the rest take x / 3 + y *
        // 7, giving runs of three equal pixels along a row, e.g. x 7, y 2 gives 16.
        const std::uint32_t value = (state & 3) == 0 ? state >> 8 : (x / 3 + y * 7);
        pixels[i] = static_cast<std::uint8_t>(value % static_cast<std::uint32_t>(colours));
    }
    return pixels;
}

GifPicture patternPicture(int width, int height, bool interlaced) {
    GifPicture picture;
    picture.screenWidth = width;
    picture.screenHeight = height;
    picture.globalColours = distinctColours(256);
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.interlaced = interlaced;
    frame.pixels = patternPixels(width, height, 256);
    picture.frames.push_back(std::move(frame));
    return picture;
}

std::size_t firstImageDescriptor(const GifPicture& picture) {
    // 6 signature bytes and the 7-byte logical screen descriptor, then 3 bytes per global colour:
    // 13 + 768 = 781 for 256 colours.
    return 13 + 3 * picture.globalColours.size();
}

}  // namespace platform::image::fixtures
