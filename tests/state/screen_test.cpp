#include "engine/state/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/context.h"
#include "platform/video/vga.h"

namespace engine {
namespace {

// Counts refreshes and remembers what the colour registers held at each.
class RecordingDisplay : public platform::Display {
  public:
    void modeChanged(const platform::Vga&) override {}
    void retrace(const platform::Vga& vga) override {
        ++refreshes;
        dacAtRefresh = vga.dac();
    }
    int refreshes = 0;
    std::array<std::uint8_t, 768> dacAtRefresh{};
};

class ScreenTest : public ::testing::Test {
  protected:
    RecordingDisplay display;
    platform::Vga vga{display};
    platform::ContextScope scope{platform::Context{.vga = &vga}};
};

Matrix numberedPanorama() {
    Matrix panorama(175, kPanoramaWidth);
    for (std::uint32_t r = 0; r < 175; ++r) {
        for (std::uint32_t c = 0; c < kPanoramaWidth; ++c) {
            panorama.at(r, c) = static_cast<std::uint8_t>((c + r) % 251);
        }
    }
    return panorama;
}

TEST(WindowCopy, WrapsAtTheEndOfThePanorama) {
    const Matrix panorama = numberedPanorama();
    std::vector<std::uint8_t> view(kViewWidth * kViewHeight);
    struct Case {
        std::uint16_t bearing;
        int viewColumn;
        int panoramaColumn;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 319, 319},
        {1216, 0, 1216},
        {1216, 319, 1535},
        {1217, 318, 1535},
        {1217, 319, 0},
        {1535, 0, 1535},
        {1535, 1, 0},
        {1535, 319, 318},
        // Bearings past the panorama's end stand for their column modulo its width.
        {1536, 0, 0},
        {1536, 319, 319},
        {65535, 0, 1023},
        {65535, 319, 1342},
    };
    for (const Case& c : cases) {
        copyWindow(panorama, c.bearing, view.data());
        for (int r : {0, 100, 167}) {
            EXPECT_EQ(view[r * kViewWidth + c.viewColumn],
                      panorama.at(static_cast<std::uint32_t>(r), c.panoramaColumn))
                << "bearing " << c.bearing << " view column " << c.viewColumn << " row " << r;
        }
    }
}

// Every bearing, every pixel: the rows are copied in blocks, and each length of the two pieces
// either side of the panorama's end (0 to 320 bytes) ends its last block differently. Guard bytes
// either side of the view show that nothing outside it is written.
TEST(WindowCopy, EveryBearingCopiesExactlyTheWindow) {
    const Matrix panorama = numberedPanorama();
    constexpr int kGuard = 64;
    std::vector<std::uint8_t> buffer(kViewWidth * kViewHeight + 2 * kGuard, 0xEE);
    std::uint8_t* view = buffer.data() + kGuard;
    for (int bearing = 0; bearing < kPanoramaWidth + 2; ++bearing) {
        copyWindow(panorama, static_cast<std::uint16_t>(bearing), view);
        for (int r = 0; r < kViewHeight; ++r) {
            for (int c = 0; c < kViewWidth; ++c) {
                ASSERT_EQ(view[r * kViewWidth + c],
                          panorama.at(static_cast<std::uint32_t>(r),
                                      static_cast<std::uint32_t>((bearing + c) % kPanoramaWidth)))
                    << "bearing " << bearing << " row " << r << " column " << c;
            }
        }
        ASSERT_TRUE(std::all_of(buffer.begin(), buffer.begin() + kGuard,
                                [](std::uint8_t b) { return b == 0xEE; }));
        ASSERT_TRUE(std::all_of(buffer.end() - kGuard, buffer.end(),
                                [](std::uint8_t b) { return b == 0xEE; }));
    }
}

TEST_F(ScreenTest, DrawIconCutsAtTheEdgesAndSkipsTransparentPixels) {
    Screen screen;
    Icon icon;
    icon.width = 4;
    icon.height = 3;
    icon.hotSpotColumn = 2;
    icon.hotSpotRow = 1;
    icon.pixels = Buffer<std::uint8_t>(12);
    for (std::uint32_t i = 0; i < 12; ++i) {
        icon.pixels[i] = static_cast<std::uint8_t>(10 + i);
    }
    icon.pixels[5] = kTransparent;
    std::fill(screen.view(), screen.view() + kViewWidth * kViewHeight, 7);

    // Icon pixel (row j, column i) holds 10 + 4j + i; pixel (1, 1) is transparent.
    screen.drawIcon(0, 0, icon);  // top-left corner at view row -1, column -2
    const std::uint8_t* v = screen.view();
    EXPECT_EQ(v[0], 16);
    EXPECT_EQ(v[1], 17);
    EXPECT_EQ(v[kViewWidth + 0], 20);
    EXPECT_EQ(v[kViewWidth + 1], 21);
    EXPECT_EQ(v[2], 7);
    EXPECT_EQ(v[2 * kViewWidth], 7);

    std::fill(screen.view(), screen.view() + kViewWidth * kViewHeight, 7);
    screen.drawIcon(167, 319, icon);  // top-left corner at view row 166, column 317
    EXPECT_EQ(v[166 * kViewWidth + 316], 7);
    EXPECT_EQ(v[166 * kViewWidth + 317], 10);
    EXPECT_EQ(v[166 * kViewWidth + 319], 12);
    EXPECT_EQ(v[167 * kViewWidth + 317], 14);
    EXPECT_EQ(v[167 * kViewWidth + 318], 7);  // transparent
    EXPECT_EQ(v[167 * kViewWidth + 319], 16);

    Icon clear;
    clear.width = clear.height = 1;
    clear.pixels = Buffer<std::uint8_t>(1);
    clear.pixels[0] = kTransparent;
    screen.drawIcon(50, 50, clear);
    EXPECT_EQ(v[50 * kViewWidth + 50], 7);

    // Sizes that the pixels do not back draw nothing rather than read past them.
    Icon unbacked;
    unbacked.width = 0;
    unbacked.height = 2147483647;
    screen.drawIcon(50, 50, unbacked);
    unbacked.width = 2;
    unbacked.height = 2;
    unbacked.pixels = Buffer<std::uint8_t>(3);
    screen.drawIcon(50, 50, unbacked);
    EXPECT_EQ(v[50 * kViewWidth + 50], 7);
}

TEST_F(ScreenTest, ConstructionBlacksOutAndPresentPlacesTheViewAtLine16) {
    vga.writeDacIndex(0);
    for (int i = 0; i < 768; ++i) {
        vga.writeDacData(33);
    }
    vga.setBorderColour(9);
    Screen screen;
    EXPECT_EQ(vga.dac()[100], 0);
    EXPECT_EQ(vga.borderColour(), 0);
    EXPECT_EQ(screen.palettePending, 1);

    std::fill(screen.view(), screen.view() + kViewWidth * kViewHeight, 5);
    screen.present();
    EXPECT_EQ(display.refreshes, 1);
    const std::uint8_t* frame = vga.frameBuffer();
    EXPECT_EQ(frame[15 * 320 + 319], 0);
    EXPECT_EQ(frame[16 * 320], 5);
    EXPECT_EQ(frame[183 * 320 + 319], 5);
    EXPECT_EQ(frame[184 * 320], 0);
}

TEST_F(ScreenTest, PaletteIsInstalledOnceInTheRightOrder) {
    Screen screen;
    for (int i = 0; i < 256; ++i) {
        screen.palette()[i] = {4, 8, 12};
    }
    screen.setPalette(0);  // stored blue, green, red; 8-bit components become 6-bit
    EXPECT_EQ(screen.palette()[7][2], 3);
    vga.setBorderColour(4);
    screen.present();
    EXPECT_EQ(screen.palettePending, 0);
    EXPECT_EQ(display.dacAtRefresh[7 * 3 + 0], 3);  // red
    EXPECT_EQ(display.dacAtRefresh[7 * 3 + 2], 1);  // blue
    EXPECT_EQ(vga.borderColour(), 0);

    // Without a pending palette the registers and the border are left alone.
    const auto writes = vga.dacWrites();
    vga.setBorderColour(4);
    screen.present();
    EXPECT_EQ(vga.dacWrites(), writes);
    EXPECT_EQ(vga.borderColour(), 4);

    // A palette written in red, green, blue order goes out as stored, and the order resets.
    screen.palette()[7] = {10, 20, 30};
    screen.paletteOrder = 1;
    screen.palettePending = 1;
    screen.present();
    EXPECT_EQ(display.dacAtRefresh[7 * 3 + 0], 10);
    EXPECT_EQ(display.dacAtRefresh[7 * 3 + 2], 30);
    EXPECT_EQ(screen.paletteOrder, 0);
    EXPECT_EQ(screen.palettePending, 0);
}

}  // namespace
}  // namespace engine
