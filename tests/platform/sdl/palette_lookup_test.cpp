/*
 * Checks PaletteLookup, which turns the VGA's DAC colour registers into a table of 0xAARRGGBB
 * words and uses it to expand 8-bit frame-buffer indices into 32-bit pixels. update() rebuilds the
 * table only when the registers differ from what it was last built from, and returns whether it
 * rebuilt. operator[] reads one entry, and convert and convertWith write rows into a destination
 * whose pitch is given in bytes. Each test drives a real Vga through its DAC ports, with a Display
 * that drops every notice, so no window is needed.
 */
#include "platform/sdl/palette_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/vga.h"

namespace platform::sdl {
namespace {

// Lets a Vga be built without a window: mode changes and retraces go nowhere.
class NoDisplay final : public Display {
  public:
    void modeChanged(const Vga&) override {}
    void retrace(const Vga&) override {}
};

// Selects a DAC register, then writes its red, green and blue components in that order; components
// here run 0 to 63, with 63 giving a full byte of 0xFF.
void setColour(Vga& vga, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    vga.writeDacIndex(index);
    vga.writeDacData(r);
    vga.writeDacData(g);
    vga.writeDacData(b);
}

TEST(PaletteLookup, RebuildsOnlyWhenTheColourRegistersChanged) {
    NoDisplay nowhere;
    Vga vga(nowhere);
    PaletteLookup lookup;
    // The first frame builds the table even when every register is still black.
    EXPECT_TRUE(lookup.update(vga.dac()));
    // A fresh Vga's registers are all zero, so entry 0 is opaque black: alpha 0xFF and colour 0.
    EXPECT_EQ(lookup[0], 0xFF000000u);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(lookup.update(vga.dac()));
    }
    // Five frames with unchanged registers add no rebuild, so the count still shows only the first
    // one.
    EXPECT_EQ(lookup.rebuilds(), 1u);

    setColour(vga, 200, 63, 32, 1);
    EXPECT_TRUE(lookup.update(vga.dac()));
    // Components 63, 32 and 1 become bytes FF, 82 and 04, packed as alpha, red, green and blue
    // from the top byte down.
    EXPECT_EQ(lookup[200], 0xFFFF8204u);
    EXPECT_FALSE(lookup.update(vga.dac()));
    EXPECT_EQ(lookup.rebuilds(), 2u);

    // Writing a register with the value it already has changes nothing that is seen.
    setColour(vga, 200, 63, 32, 1);
    EXPECT_FALSE(lookup.update(vga.dac()));
    // Register 255 is the last one, so a change there shows that the comparison reaches the end of
    // the palette.
    setColour(vga, 255, 0, 0, 1);
    EXPECT_TRUE(lookup.update(vga.dac()));
    EXPECT_EQ(lookup.rebuilds(), 3u);
}

TEST(PaletteLookup, AgreesWithRenderRgbForEveryRegister) {
    NoDisplay nowhere;
    Vga vga(nowhere);
    vga.setMode(kModeGraphics);
    for (int i = 0; i < 256; ++i) {
        setColour(vga, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 64),
                  static_cast<std::uint8_t>((i * 7) % 64), static_cast<std::uint8_t>(63 - i % 64));
        // Row 0 holds indices 0 to 255 in order, so pixel i of renderRgb's output shows register
        // i.
        vga.frameBuffer()[i] = static_cast<std::uint8_t>(i);
    }
    std::vector<std::uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
    renderRgb(vga, rgb.data());
    PaletteLookup lookup;
    lookup.update(vga.dac());
    for (int i = 0; i < 256; ++i) {
        // renderRgb writes three bytes per pixel in red, green, blue order; they are packed here
        // the way the table holds them.
        const std::uint32_t expected = 0xFF000000u | std::uint32_t{rgb[i * 3]} << 16 |
                                       std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
        ASSERT_EQ(lookup[static_cast<std::uint8_t>(i)], expected) << "register " << i;
    }
}

TEST(PaletteLookup, ConvertsRowsIntoPaddedPitch) {
    NoDisplay nowhere;
    Vga vga(nowhere);
    vga.setMode(kModeGraphics);
    setColour(vga, 1, 63, 0, 0);
    setColour(vga, 2, 0, 0, 63);
    vga.frameBuffer()[0] = 1;
    vga.frameBuffer()[kScreenWidth - 1] = 2;
    vga.frameBuffer()[199 * kScreenWidth + 5] = 2;
    PaletteLookup lookup;
    lookup.update(vga.dac());

    // Each destination row is 16 words longer than the screen is wide; convert takes the pitch in
    // bytes, hence the factor of 4.
    constexpr int kPitchWords = kScreenWidth + 16;
    std::vector<std::uint32_t> pixels(kPitchWords * kScreenHeight, 0x12345678u);
    lookup.convert(vga.frameBuffer(), pixels.data(), kPitchWords * 4);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    // Register 0 was never set, so pixels with index 0 come out black.
    EXPECT_EQ(pixels[1], 0xFF000000u);
    EXPECT_EQ(pixels[kScreenWidth - 1], 0xFF0000FFu);
    EXPECT_EQ(pixels[kScreenWidth], 0x12345678u);  // the padding is left alone
    EXPECT_EQ(pixels[kPitchWords], 0xFF000000u);   // the second row starts after it
    // The last row's pixel lands at its row number times the pitch, not times the screen width.
    EXPECT_EQ(pixels[199 * kPitchWords + 5], 0xFF0000FFu);
}

TEST(PaletteLookup, EveryMethodGivesTheTablesPixelsForABandOfRows) {
    NoDisplay nowhere;
    Vga vga(nowhere);
    vga.setMode(kModeGraphics);
    // Components that differ in every byte of the pixel, and every index at every position of a
    // 64-pixel block (the wide method's unit), the upper half of the table included.
    for (int i = 0; i < 256; ++i) {
        setColour(vga, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37 % 64),
                  static_cast<std::uint8_t>(i * 11 % 64), static_cast<std::uint8_t>(i * 5 % 64));
    }
    for (int p = 0; p < kScreenWidth * kScreenHeight; ++p) {
        // Indices step by 7 along a row and shift by 13 from one row to the next, wrapping at 256,
        // so each row has its own sequence.
        vga.frameBuffer()[p] = static_cast<std::uint8_t>(p * 7 + p / kScreenWidth * 13);
    }
    PaletteLookup lookup;
    lookup.update(vga.dac());

    constexpr int kPitchWords = kScreenWidth + 3;  // rows not 64-byte aligned
    constexpr int kFirst = 17;
    constexpr int kCount = 150;
    for (const auto method : {PaletteLookup::Method::kPortable, PaletteLookup::Method::kWide}) {
        if (method == PaletteLookup::Method::kWide && !PaletteLookup::wideAvailable()) {
            continue;  // convertWith falls back to the portable method; nothing new to see
        }
        SCOPED_TRACE(method == PaletteLookup::Method::kWide ? "wide" : "portable");
        // Room for the band plus one spare row, so that any write past the band shows.
        std::vector<std::uint32_t> pixels(kPitchWords * (kCount + 1), 0x12345678u);
        // Destination row y receives frame row kFirst + y; the band starts at the destination's
        // first row.
        lookup.convertWith(method, vga.frameBuffer(), pixels.data(), kPitchWords * 4, kFirst,
                           kCount);
        for (int y = 0; y < kCount; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::uint8_t index = vga.frameBuffer()[(kFirst + y) * kScreenWidth + x];
                ASSERT_EQ(pixels[y * kPitchWords + x], lookup[index]) << "row " << y << " x " << x;
            }
            for (int x = kScreenWidth; x < kPitchWords; ++x) {
                ASSERT_EQ(pixels[y * kPitchWords + x], 0x12345678u) << "padding of row " << y;
            }
        }
        // Nothing after the band's last row.
        EXPECT_EQ(pixels[kCount * kPitchWords], 0x12345678u);
    }
}

}  // namespace
}  // namespace platform::sdl
