// Paletted PNG files for the converters. libpng reports errors by longjmp, so the function that
// calls it with setjmp owns nothing that needs destroying: all storage lives in its caller.

#include "tools/convert/png_picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/image/png_file.h"
#include "tools/convert/convert_error.h"

namespace tools::convert {

namespace {

// Lets File close the stream on any throw or return before the explicit fclose further down.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Owns the libpng write and info structs and frees both in its destructor. message holds libpng's
// error text, filled by onError, because the longjmp leaves writeAll with nothing but false.
struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";

    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

// libpng error callback. It copies the message, cut to 255 characters, into the Writer registered
// as the error pointer. It then jumps back to the setjmp in writeAll, which returns false.
void onError(png_structp png, png_const_charp message) {
    auto* writer = static_cast<Writer*>(png_get_error_ptr(png));
    std::snprintf(writer->message, sizeof writer->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {
    // Complaints about ancillary chunks (colour profiles and the like) do not touch the pixels.
}

// Everything used after setjmp is owned by the caller, so the longjmp skips no destructor. Returns
// true once the whole file is written, or false with writer.message set on any libpng error.
bool writeAll(Writer& writer, std::FILE* file, const IndexedPicture& picture,
              const png_color* colours, int colourCount, const png_byte* alphas, int alphaCount,
              png_textp texts, int textCount, png_bytep* rows) {
    if (setjmp(png_jmpbuf(writer.png)) != 0) {
        return false;
    }
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer.png, writer.info, colours, colourCount);
    // The tRNS chunk is written only when an index is transparent. It lists alphas for indexes 0
    // up to the transparent one.
    if (alphaCount > 0) {
        png_set_tRNS(writer.png, writer.info, alphas, alphaCount, nullptr);
    }
    if (textCount > 0) {
        png_set_text(writer.png, writer.info, texts, textCount);
    }
    png_write_info(writer.png, writer.info);
    png_write_image(writer.png, rows);
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

// Reads through the platform PNG reader. A true-colour PNG keeps its RGBA pixels and gets no
// indexed form. A paletted PNG keeps its indexes and palette, and also gets RGBA built from them,
// with alpha taken from the tRNS entries and 255 past their end.
SourcePicture readPngPicture(const std::string& path) {
    platform::image::StoredPng stored;
    std::string error;
    if (!platform::image::readStoredPng(path, stored, error)) {
        throw ConvertError(error);
    }
    const std::size_t pixels = std::size_t(stored.width) * std::size_t(stored.height);
    SourcePicture result;
    result.texts = std::move(stored.texts);
    result.colours.width = stored.width;
    result.colours.height = stored.height;
    if (!stored.paletted) {
        result.colours.rgba = std::move(stored.pixels);
        return result;
    }
    IndexedPicture indexed;
    indexed.width = stored.width;
    indexed.height = stored.height;
    // The palette arrives as packed RGB bytes; a trailing partial triple is ignored.
    for (std::size_t i = 0; i + 2 < stored.palette.size(); i += 3) {
        indexed.palette.push_back(
            {stored.palette[i], stored.palette[i + 1], stored.palette[i + 2]});
    }
    result.colours.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t index = stored.pixels[i];
        const RgbColour colour = indexed.palette[index];
        result.colours.rgba[i * 4] = colour.red;
        result.colours.rgba[i * 4 + 1] = colour.green;
        result.colours.rgba[i * 4 + 2] = colour.blue;
        result.colours.rgba[i * 4 + 3] = index < stored.alphas.size() ? stored.alphas[index] : 255;
    }
    indexed.pixels = std::move(stored.pixels);
    result.indexed = std::move(indexed);
    return result;
}

void writeIndexedPng(const std::string& path, const IndexedPicture& picture,
                     std::optional<std::uint8_t> transparentIndex, const PngTexts& texts) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        throw ConvertError("cannot write " + path + ": the picture is empty");
    }
    // Every index gets an entry, so a picture whose palette is short still writes a valid file.
    png_color colours[256] = {};
    // colourCount covers the highest index used and every palette entry, capped at 256. Example: a
    // 10-entry palette with pixels up to index 20 writes 21 colours, with entries 10 to 20 black.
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
    // Example: with transparent index 255, the tRNS chunk lists 256 alphas, all 255 except the
    // last, which is 0. The palette also grows to 256 entries so that the transparent index has a
    // colour.
    if (transparentIndex) {
        alphas[*transparentIndex] = 0;
        alphaCount = *transparentIndex + 1;
        colourCount = std::max(colourCount, alphaCount);
    }

    // Row pointers point straight into the picture; writing a PNG only reads rows, so nothing is
    // written through the const_cast.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            picture.pixels.data() + static_cast<std::size_t>(y) * std::size_t(picture.width));
    }
    // libpng takes the strings as writable; it only copies them.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const auto& [key, value] : texts) {
        keys.push_back(key);
        values.push_back(value);
    }
    // chunks points into the buffers of keys and values, so those must stay alive and unchanged
    // until writeAll returns.
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = keys[i].data();
        chunks[i].text = values[i].data();
        chunks[i].text_length = values[i].size();
    }

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw ConvertError("cannot write " + path + ": " + std::strerror(errno));
    }
    Writer writer;
    // &writer is the error pointer that onError reads back; warnings go to onWarning and are
    // dropped.
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, onError, onWarning);
    if (writer.png != nullptr) {
        writer.info = png_create_info_struct(writer.png);
    }
    // If creating either struct fails, the write counts as failed, with message left empty.
    const bool written =
        writer.info != nullptr &&
        writeAll(writer, file.get(), picture, colours, colourCount, alphas, alphaCount,
                 chunks.data(), static_cast<int>(chunks.size()), rows.data());
    // The file is closed explicitly so that a failed flush is reported rather than lost in the
    // deleter; release stops File from closing it a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        // The partly written file is deleted before throwing. The message is strerror when only
        // the close failed, and libpng's text otherwise.
        std::remove(path.c_str());
        throw ConvertError("cannot write " + path + ": " +
                           (written ? std::string(std::strerror(errno)) : writer.message));
    }
}

}  // namespace tools::convert
