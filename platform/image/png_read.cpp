// Reading PNG pictures with libpng's transforms and without gamma correction, so that a
// picture's stored values come back exactly as they were written.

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
bool readHeader(Reader& reader, std::FILE* file, StoredPng& picture, png_uint_32& width,
                png_uint_32& height) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return false;
    }
    png_init_io(reader.png, file);
    png_set_sig_bytes(reader.png, static_cast<int>(signatureBytes));
    png_read_info(reader.png, reader.info);
    width = png_get_image_width(reader.png, reader.info);
    height = png_get_image_height(reader.png, reader.info);
    picture.paletted = png_get_color_type(reader.png, reader.info) == PNG_COLOR_TYPE_PALETTE;
    if (picture.paletted) {
        png_colorp colours = nullptr;
        int colourCount = 0;
        png_get_PLTE(reader.png, reader.info, &colours, &colourCount);
        for (int i = 0; i < colourCount; ++i) {
            picture.palette.insert(picture.palette.end(),
                                   {colours[i].red, colours[i].green, colours[i].blue});
        }
        if (png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0) {
            png_bytep alphas = nullptr;
            int alphaCount = 0;
            png_get_tRNS(reader.png, reader.info, &alphas, &alphaCount, nullptr);
            picture.alphas.assign(alphas, alphas + alphaCount);
        }
        png_set_packing(reader.png);  // one byte per index, whatever the bit depth
    } else {
        // Every other kind becomes 8-bit RGBA: small greys and tRNS expanded, 16-bit samples
        // cut to their high byte, grey copied to all three channels, opaque alpha added.
        png_set_expand(reader.png);
        png_set_strip_16(reader.png);
        png_set_gray_to_rgb(reader.png);
        png_set_add_alpha(reader.png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return true;
}

bool readRows(Reader& reader, png_bytep* rows) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return false;
    }
    png_read_image(reader.png, rows);
    // Into the same info, so text chunks after the pixels join those before them.
    png_read_end(reader.png, reader.info);
    return true;
}

void collectTexts(const Reader& reader, StoredPng& picture) {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(reader.png, reader.info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        picture.texts.emplace_back(texts[i].key, texts[i].text != nullptr ? texts[i].text : "");
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool readStoredPng(const std::string& hostPath, StoredPng& picture, std::string& error) {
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
    StoredPng result;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(reader, file.get(), result, width, height)) {
        error = "cannot read " + hostPath + ": " + reader.message;
        return false;
    }
    const std::uint64_t pixels = std::uint64_t{width} * height;
    const std::size_t bytesPerPixel = result.paletted ? 1 : 4;
    if (pixels == 0 || pixels > largestPixelCount ||
        png_get_rowbytes(reader.png, reader.info) != std::size_t{width} * bytesPerPixel) {
        error = "cannot read " + hostPath + ": " + std::to_string(width) + " x " +
                std::to_string(height) + " is not a picture size this program reads";
        return false;
    }

    result.pixels.resize(pixels * bytesPerPixel);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = result.pixels.data() + std::size_t{y} * width * bytesPerPixel;
    }
    if (!readRows(reader, rows.data())) {
        error = "cannot read " + hostPath + ": " + reader.message;
        return false;
    }
    collectTexts(reader, result);
    const std::size_t colourCount = result.palette.size() / 3;
    if (result.paletted) {
        for (const std::uint8_t index : result.pixels) {
            if (index >= colourCount) {
                error = "cannot read " + hostPath + ": a pixel uses colour " +
                        std::to_string(index) + " of a palette of " + std::to_string(colourCount);
                return false;
            }
        }
    }
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    picture = std::move(result);
    return true;
}

bool readPng(const std::string& hostPath, RgbPicture& picture, std::string& error) {
    StoredPng stored;
    if (!readStoredPng(hostPath, stored, error)) {
        return false;
    }
    const std::size_t pixels = std::size_t(stored.width) * std::size_t(stored.height);
    RgbPicture result;
    result.width = stored.width;
    result.height = stored.height;
    result.rgb.resize(pixels * 3);
    // Composited over black in the stored values: a transparent pixel is black, an opaque one
    // keeps its colour exactly.
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t rgba[4];
        if (stored.paletted) {
            const std::uint8_t index = stored.pixels[i];
            std::memcpy(rgba, &stored.palette[std::size_t{index} * 3], 3);
            rgba[3] = index < stored.alphas.size() ? stored.alphas[index] : 255;
        } else {
            std::memcpy(rgba, &stored.pixels[i * 4], 4);
        }
        for (std::size_t channel = 0; channel < 3; ++channel) {
            result.rgb[i * 3 + channel] =
                static_cast<std::uint8_t>((rgba[channel] * unsigned{rgba[3]} + 127) / 255);
        }
    }
    picture = std::move(result);
    return true;
}

}  // namespace platform::image
