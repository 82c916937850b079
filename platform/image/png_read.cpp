// Reading PNG pictures of any kind as 8-bit RGB, with libpng's transforms and without gamma
// correction, so that a picture's stored values come back exactly as they were written.

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/image/png_file.h"

namespace platform::image {

namespace {

// Beyond this (a 8192 x 8192 picture) a file is taken for damage rather than trusted with memory.
constexpr std::uint64_t largestPixelCount = std::uint64_t{1} << 26;
constexpr std::size_t signatureBytes = 8;

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";

    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {
    // Ancillary chunk complaints (colour profiles and the like) do not affect the pixels.
}

// libpng reports errors by longjmp to the setjmp below, so these two functions own nothing that
// needs destroying: everything with a destructor lives in the caller.
bool readHeader(Reader& reader, std::FILE* file, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return false;
    }
    png_init_io(reader.png, file);
    png_set_sig_bytes(reader.png, static_cast<int>(signatureBytes));
    png_read_info(reader.png, reader.info);
    width = png_get_image_width(reader.png, reader.info);
    height = png_get_image_height(reader.png, reader.info);
    // Every kind of PNG becomes 8-bit RGBA: palettes, small greys and tRNS expanded, 16-bit
    // samples cut to their high byte, grey copied to all three channels, opaque alpha added.
    png_set_expand(reader.png);
    png_set_strip_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_add_alpha(reader.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return true;
}

bool readRows(Reader& reader, png_bytep* rows) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return false;
    }
    png_read_image(reader.png, rows);
    png_read_end(reader.png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool readPng(const std::string& hostPath, RgbPicture& picture, std::string& error) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(hostPath.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + hostPath + ": " + std::strerror(errno);
        return false;
    }
    png_byte signature[signatureBytes] = {};
    if (std::fread(signature, 1, signatureBytes, file.get()) != signatureBytes ||
        png_sig_cmp(signature, 0, signatureBytes) != 0) {
        error = hostPath + " is not a PNG file";
        return false;
    }

    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    if (reader.png != nullptr) {
        reader.info = png_create_info_struct(reader.png);
    }
    if (reader.info == nullptr) {
        error = "cannot read " + hostPath + ": out of memory";
        return false;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(reader, file.get(), width, height)) {
        error = "cannot read " + hostPath + ": " + reader.message;
        return false;
    }
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (pixels == 0 || pixels > largestPixelCount ||
        png_get_rowbytes(reader.png, reader.info) != std::size_t{width} * 4) {
        error = "cannot read " + hostPath + ": " + std::to_string(width) + " x " +
                std::to_string(height) + " is not a picture size this program reads";
        return false;
    }

    std::vector<png_byte> rgba(pixels * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = rgba.data() + std::size_t{y} * width * 4;
    }
    if (!readRows(reader, rows.data())) {
        error = "cannot read " + hostPath + ": " + reader.message;
        return false;
    }

    RgbPicture result;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    result.rgb.resize(pixels * 3);
    // Composited over black in the stored values: a transparent pixel is black, an opaque one
    // keeps its colour exactly.
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned alpha = rgba[i * 4 + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            result.rgb[i * 3 + channel] =
                static_cast<std::uint8_t>((rgba[i * 4 + channel] * alpha + 127) / 255);
        }
    }
    picture = std::move(result);
    return true;
}

}  // namespace platform::image
