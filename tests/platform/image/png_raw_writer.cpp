/*
 * Writes a RawPng to a host file through libpng's write interface and reports any failure as
 * std::runtime_error. writeRawPng opens the file and creates the libpng write and info structs. It
 * points one row pointer at each row of a private copy of the packed bytes, then hands everything
 * to writeAll, which sets the header and the optional palette and transparency and writes the
 * image. The libpng structs are destroyed before any error is thrown, and the FILE is closed by
 * its unique_ptr on every way out.
 */
#include "tests/platform/image/png_raw_writer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace platform::image::fixtures {

namespace {

// libpng leaves by longjmp on errors: nothing with a destructor may live in this function.
bool writeAll(png_structp png, png_infop info, std::FILE* file, const RawPng& raw,
              png_bytep* rows) {
    // setjmp returns nonzero when libpng jumps back here after an error, so returning false lets
    // the caller destroy the structs and throw.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raw.width),
                 static_cast<png_uint_32>(raw.height), raw.bitDepth, raw.colourType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // An empty palette or transparency vector leaves out that chunk entirely.
    if (!raw.palette.empty()) {
        png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    }
    if (!raw.transparency.empty()) {
        png_set_tRNS(png, info, raw.transparency.data(), static_cast<int>(raw.transparency.size()),
                     nullptr);
    }
    // Header first, then the rows (png_write_image walks every row itself, including each Adam7
    // pass when interlaced), then the end chunk.
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void writeRawPng(const std::string& hostPath, const RawPng& raw) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(hostPath.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot create " + hostPath);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Each row is the same share of the packed bytes: a 4 x 2 RGB image at depth 8 holds 24 bytes,
    // so 24 / 2 = 12 per row.
    const std::size_t rowBytes = raw.rows.size() / static_cast<std::size_t>(raw.height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(raw.height));
    // Copied because libpng takes non-const png_bytep row pointers while raw is const.
    std::vector<std::uint8_t> bytes = raw.rows;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = bytes.data() + y * rowBytes;
    }
    // Without an info struct writeAll is never called and the write counts as refused.
    const bool written = info != nullptr && writeAll(png, info, file.get(), raw, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("libpng refused to write " + hostPath);
    }
}

}  // namespace platform::image::fixtures
