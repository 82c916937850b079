/*
 * Loads a colour-mapped picture file with 8-bit pixels and a 256-entry, 24-bit colour map, and
 * shows it on the VGA screen. The Bitmap constructor reads the 18-byte header and rejects any
 * other layout by printing a message, waiting for a key and ending the program. It then fills the
 * palette and a BitBlock cropped to the screen. showBitmap copies the rows to the frame buffer,
 * loads the palette into the DAC and waits for the retrace, while blackPalette sets every DAC
 * entry to black. Each of the three display functions does nothing when the context has no VGA.
 */
#include "install/source/bitmap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "install/source/contract.h"
#include "install/source/file_metrics.h"
#include "install/source/output.h"
#include "install/source/stream.h"
#include "platform/context.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/program_end.h"
#include "platform/video/vga.h"

namespace install {

namespace {

constexpr std::uint32_t kHeaderSize = 18;
constexpr std::uint32_t kColourMapSize = 256 * 3;
constexpr std::uint8_t kColourMappedImage = 1;
constexpr std::uint8_t kPixelBits = 8;
constexpr std::uint16_t kColourMapLength = 256;
constexpr std::uint8_t kColourMapBits = 24;

std::uint16_t little16(const std::uint8_t* bytes) {
    // Header fields are little-endian: the bytes 0x40, 0x01 give 320.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// A picture the installer cannot show ends it, once the message has been seen.
[[noreturn]] void pictureFatal(const char* message) {
    printError(std::string(message) + "\n");
    if (platform::KeyboardBuffer* keyboard = platform::context().keyboard) {
        // Waiting for a key, when there is a keyboard, keeps the message on screen before the
        // program ends.
        keyboard->readKey();
    }
    platform::endProgram(kFatalExitStatus);
}

// The colour closest to black, for pixels a short file does not have.
Pixel darkestIndex(const Palette& palette) {
    std::uint32_t best = 0;
    // The start is above the largest possible sum of 765, so the first entry is taken unless
    // another is darker; ties keep the lower index.
    int bestSum = 3 * 255 + 1;
    for (std::uint32_t i = 0; i < Palette::N_PALETTE_ENTRIES_; ++i) {
        const Colour& colour = palette[i];
        const int sum = colour.red() + colour.green() + colour.blue();
        if (sum < bestSum) {
            best = i;
            bestSum = sum;
        }
    }
    return static_cast<Pixel>(best);
}

}  // namespace

Bitmap::Bitmap(std::string_view path) {
    require(FileMetrics::exists(path), "FileMetrics::exists( path )");
    Stream ifs;
    require(ifs.open(path, StreamMode::readBinary), "not ifs.bad() or ifs.eof()");

    std::array<std::uint8_t, kHeaderSize> header{};
    ifs.read(header.data(), header.size());
    // Header offsets: image type at byte 2, colour map length at 5, bits per map entry at 7, width
    // at 12, height at 14 and bits per pixel at 16.
    const std::uint8_t imageType = header[2];
    const std::uint16_t mapLength = little16(&header[5]);
    const std::uint8_t mapBits = header[7];
    const std::uint16_t width = little16(&header[12]);
    const std::uint16_t height = little16(&header[14]);
    const std::uint8_t pixelBits = header[16];
    if (imageType != kColourMappedImage) {
        printOut(std::string("Image type = ") + static_cast<char>(imageType) + "\n");
        printOut(format("Image type %d\n", imageType));
        pictureFatal("bad image type in .tga file ");
    }
    if (pixelBits != kPixelBits) {
        pictureFatal("bad bits per pel in .tga file ");
    }
    if (mapLength != kColourMapLength) {
        pictureFatal("bad color map len in .tga file ");
    }
    if (mapBits != kColourMapBits) {
        pictureFatal("bad color map bits in .tga file ");
    }

    // The colour map follows the header directly (the image ID is not looked for).
    std::array<std::uint8_t, kColourMapSize> map{};
    ifs.read(map.data(), map.size());
    for (std::uint32_t i = 0; i < Palette::N_PALETTE_ENTRIES_; ++i) {
        // Map entries are stored blue, green, red, while Colour takes red first.
        palette_[i] = Colour(map[i * 3 + 2], map[i * 3 + 1], map[i * 3]);
    }

    // Stored rows go bottom-up, so the rows the screen shows are the last ones of the file.
    const std::uint32_t shownWidth = std::min<std::uint32_t>(width, kScreenWidth);
    // The crop keeps the file's last rows, since firstShownRow below skips its first height -
    // shownHeight rows.
    const std::uint32_t shownHeight = std::min<std::uint32_t>(height, kScreenHeight);
    pixels_ = std::make_unique<BitBlock>(shownWidth, shownHeight);
    // A zero width or height leaves an empty block: no pixels are read, and only the palette is
    // kept.
    if (pixels_->empty()) {
        return;
    }
    const Pixel black = darkestIndex(palette_);
    const std::uint32_t firstShownRow = height - shownHeight;
    for (std::uint32_t j = 0; j < shownHeight; ++j) {
        Pixel* row = pixels_->row(j);
        // Block row j comes from file row firstShownRow + j at the full stored width. With width
        // 100, firstShownRow 20 and j 0 the offset is 18 + 768 + 2000 = 2786.
        const std::uint32_t offset = kHeaderSize + kColourMapSize + (firstShownRow + j) * width;
        // A failed seek or a short read leaves the rest of the row filled with the darkest colour.
        const std::size_t read = ifs.seek(offset) ? ifs.read(row, shownWidth) : 0;
        std::fill(row + read, row + shownWidth, black);
    }
}

void blackPalette() {
    platform::Vga* vga = platform::context().vga;
    if (vga == nullptr) {
        return;
    }
    for (int i = 0; i < 256; ++i) {
        vga->writeDacIndex(static_cast<std::uint8_t>(i));
        vga->writeDacData(0);
        vga->writeDacData(0);
        vga->writeDacData(0);
    }
}

void writePalette(const Palette& palette) {
    platform::Vga* vga = platform::context().vga;
    if (vga == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < Palette::N_PALETTE_ENTRIES_; ++i) {
        vga->writeDacIndex(static_cast<std::uint8_t>(i));
        // Each DAC component takes six bits, so the low two bits are dropped: 255 becomes 63.
        vga->writeDacData(palette[i].red() >> 2);
        vga->writeDacData(palette[i].green() >> 2);
        vga->writeDacData(palette[i].blue() >> 2);
    }
}

void showBitmap(const Bitmap& bitmap) {
    platform::Vga* vga = platform::context().vga;
    if (vga == nullptr) {
        return;
    }
    const BitBlock& block = bitmap.pixels();
    if (!block.empty()) {
        std::uint8_t* screen = vga->frameBuffer();
        const std::uint32_t height = block.height();
        const std::uint32_t width = block.width();
        for (std::uint32_t j = 0; j < height; ++j) {
            // Block row j goes to screen row height - 1 - j, which turns the file's bottom-up rows
            // upright; screen rows are kScreenWidth bytes apart, whatever the picture's width.
            std::copy_n(block.row(j), width,
                        screen + static_cast<std::size_t>(height - 1 - j) * Bitmap::kScreenWidth);
        }
    }
    writePalette(bitmap.palette());
    // The picture reaches the window at the retrace.
    vga->waitRetrace();
}

}  // namespace install
