// libpng reports errors by longjmp, so the functions that call it with setjmp own nothing that
// needs destroying: all storage lives in their callers.

#include "tools/convert/png_picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/convert/convert_error.h"

namespace tools::convert {

namespace {

// Far beyond any picture of the game; a larger one is taken for damage rather than trusted.
constexpr std::uint64_t largestPixelCount = std::uint64_t{1} << 26;
constexpr std::size_t signatureBytes = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";

    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";

    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

template <typename Owner>
void onError(png_structp png, png_const_charp message) {
    auto* owner = static_cast<Owner*>(png_get_error_ptr(png));
    std::snprintf(owner->message, sizeof owner->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {
    // Complaints about ancillary chunks (colour profiles and the like) do not touch the pixels.
}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool paletted = false;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
};

bool readHeader(Reader& reader, std::FILE* file, Header& header) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return false;
    }
    png_init_io(reader.png, file);
    png_set_sig_bytes(reader.png, static_cast<int>(signatureBytes));
    png_read_info(reader.png, reader.info);
    header.width = png_get_image_width(reader.png, reader.info);
    header.height = png_get_image_height(reader.png, reader.info);
    header.paletted = png_get_color_type(reader.png, reader.info) == PNG_COLOR_TYPE_PALETTE;
    if (header.paletted) {
        png_get_PLTE(reader.png, reader.info, &header.palette, &header.paletteSize);
        if (png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0) {
            png_get_tRNS(reader.png, reader.info, &header.alphas, &header.alphaCount, nullptr);
        }
        png_set_packing(reader.png);  // one byte per index, whatever the bit depth
    } else {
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
    png_read_end(reader.png, nullptr);
    return true;
}

bool writeAll(Writer& writer, std::FILE* file, const IndexedPicture& picture,
              const png_color* colours, int colourCount, const png_byte* alphas, int alphaCount,
              png_bytep* rows) {
    if (setjmp(png_jmpbuf(writer.png)) != 0) {
        return false;
    }
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer.png, writer.info, colours, colourCount);
    if (alphaCount > 0) {
        png_set_tRNS(writer.png, writer.info, alphas, alphaCount, nullptr);
    }
    png_write_info(writer.png, writer.info);
    png_write_image(writer.png, rows);
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

SourcePicture readPngPicture(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw ConvertError("cannot open " + path + ": " + std::strerror(errno));
    }
    png_byte signature[signatureBytes] = {};
    if (std::fread(signature, 1, signatureBytes, file.get()) != signatureBytes ||
        png_sig_cmp(signature, 0, signatureBytes) != 0) {
        throw ConvertError(path + " is not a PNG file");
    }
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError<Reader>, onWarning);
    if (reader.png != nullptr) {
        reader.info = png_create_info_struct(reader.png);
    }
    if (reader.info == nullptr) {
        throw ConvertError("cannot read " + path + ": out of memory");
    }
    Header header;
    if (!readHeader(reader, file.get(), header)) {
        throw ConvertError("cannot read " + path + ": " + reader.message);
    }
    const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
    const std::size_t bytesPerPixel = header.paletted ? 1 : 4;
    if (pixels == 0 || pixels > largestPixelCount ||
        png_get_rowbytes(reader.png, reader.info) != std::size_t{header.width} * bytesPerPixel) {
        throw ConvertError("cannot read " + path + ": " + std::to_string(header.width) + " x " +
                           std::to_string(header.height) + " is not a picture size to convert");
    }
    std::vector<png_byte> bytes(pixels * bytesPerPixel);
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        rows[y] = bytes.data() + std::size_t{y} * header.width * bytesPerPixel;
    }
    if (!readRows(reader, rows.data())) {
        throw ConvertError("cannot read " + path + ": " + reader.message);
    }

    SourcePicture result;
    result.colours.width = static_cast<int>(header.width);
    result.colours.height = static_cast<int>(header.height);
    if (!header.paletted) {
        result.colours.rgba = std::move(bytes);
        return result;
    }
    IndexedPicture indexed;
    indexed.width = result.colours.width;
    indexed.height = result.colours.height;
    for (int i = 0; i < header.paletteSize; ++i) {
        indexed.palette.push_back(
            {header.palette[i].red, header.palette[i].green, header.palette[i].blue});
    }
    result.colours.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        const png_byte index = bytes[i];
        if (index >= indexed.palette.size()) {
            throw ConvertError("cannot read " + path + ": a pixel uses colour " +
                               std::to_string(index) + " of a palette of " +
                               std::to_string(indexed.palette.size()));
        }
        const RgbColour colour = indexed.palette[index];
        result.colours.rgba[i * 4] = colour.red;
        result.colours.rgba[i * 4 + 1] = colour.green;
        result.colours.rgba[i * 4 + 2] = colour.blue;
        result.colours.rgba[i * 4 + 3] = index < header.alphaCount ? header.alphas[index] : 255;
    }
    indexed.pixels = std::move(bytes);
    result.indexed = std::move(indexed);
    return result;
}

void writeIndexedPng(const std::string& path, const IndexedPicture& picture,
                     std::optional<std::uint8_t> transparentIndex) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        throw ConvertError("cannot write " + path + ": the picture is empty");
    }
    // Every index gets an entry, so a picture whose palette is short still writes a valid file.
    png_color colours[256] = {};
    int colourCount = 0;
    for (const std::uint8_t index : picture.pixels) {
        colourCount = std::max(colourCount, index + 1);
    }
    colourCount = std::max<int>(colourCount, static_cast<int>(picture.palette.size()));
    colourCount = std::min(colourCount, 256);
    for (std::size_t i = 0; i < picture.palette.size() && i < 256; ++i) {
        colours[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue};
    }
    png_byte alphas[256];
    std::memset(alphas, 255, sizeof alphas);
    int alphaCount = 0;
    if (transparentIndex) {
        alphas[*transparentIndex] = 0;
        alphaCount = *transparentIndex + 1;
        colourCount = std::max(colourCount, alphaCount);
    }

    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            picture.pixels.data() + static_cast<std::size_t>(y) * std::size_t(picture.width));
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw ConvertError("cannot write " + path + ": " + std::strerror(errno));
    }
    Writer writer;
    writer.png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, onError<Writer>, onWarning);
    if (writer.png != nullptr) {
        writer.info = png_create_info_struct(writer.png);
    }
    const bool written =
        writer.info != nullptr && writeAll(writer, file.get(), picture, colours, colourCount,
                                           alphas, alphaCount, rows.data());
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        throw ConvertError("cannot write " + path + ": " +
                           (written ? std::string(std::strerror(errno)) : writer.message));
    }
}

}  // namespace tools::convert
