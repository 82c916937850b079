// The window on a real display server (an X server, Xvfb included): opens at the size fitted to
// the display, shows a test picture and reads it back. Skipped where there is no display.
//   VRAMA_WINDOW_SMOKE_SECONDS  keep the picture up this long, for a screenshot from outside
//   VRAMA_WINDOW_SMOKE_PNG      also write what the window shows to this PNG
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/sdl/screen_geometry.h"
#include "platform/sdl/sdl_screen.h"
#include "tests/support/temp_directory.h"

namespace platform::sdl {
namespace {

// Sixteen vertical bars of colours 0 to 15 from the EGA-like first registers, and a white
// frame around the whole screen one pixel wide.
void drawBars(Vga& vga) {
    static const std::uint8_t kColours[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    vga.writeDacIndex(0);
    for (const auto& colour : kColours) {
        for (const std::uint8_t component : colour) {
            vga.writeDacData(component);
        }
    }
    std::uint8_t* frame = vga.frameBuffer();
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kScreenWidth - 1 || y == kScreenHeight - 1;
            frame[y * kScreenWidth + x] = edge ? 15 : static_cast<std::uint8_t>(x / 20);
        }
    }
}

TEST(WindowSmoke, ShowsTheScreenInARealWindow) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::getenv("DISPLAY") == nullptr || (driver != nullptr && std::string(driver) != "x11")) {
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
    testing_support::TempDirectory shots;
    SdlScreen screen(WindowSettings{}, shots.path());
    Vga vga(screen);
    KeyboardBuffer keyboard;
    MouseDriver mouse;
    keyboard.connect(&screen, &mouse);
    mouse.connect(&screen, &keyboard);
    vga.setMode(kModeGraphics);
    drawBars(vga);

    const char* seconds = std::getenv("VRAMA_WINDOW_SMOKE_SECONDS");
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(seconds ? std::atoi(seconds) * 1000 : 0);
    do {
        vga.waitRetrace();
        keyboard.keyWaiting();
    } while (std::chrono::steady_clock::now() < until);

    image::RgbPicture picture;
    std::string error;
    ASSERT_TRUE(screen.captureWindow(picture, error)) << error;
    const PixelRect view = fourThreeViewport({picture.width, picture.height});
    ASSERT_GE(view.width, 640);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Middle of bar 1 (dark blue) and bar 12 (light red), halfway down.
    const auto bar = [&](int index) {
        return at(view.x + (index * 20 + 10) * view.width / kScreenWidth, view.y + view.height / 2);
    };
    EXPECT_EQ(bar(1), (std::array<int, 3>{0, 0, 170}));
    EXPECT_EQ(bar(12), (std::array<int, 3>{255, 85, 85}));
    EXPECT_EQ(at(view.x, view.y + view.height / 2), (std::array<int, 3>{255, 255, 255}));

    if (const char* png = std::getenv("VRAMA_WINDOW_SMOKE_PNG")) {
        ASSERT_TRUE(image::writePng(png, picture, error)) << error;
    }
}

}  // namespace
}  // namespace platform::sdl
