/*
 * Saves a screenshot: the directory is made if needed, the first unused numbered name is picked,
 * and the frame is turned into RGB by loading it and its 768 colour-register bytes into a
 * throwaway Vga. That Vga is passed through renderRgb, then the result is scaled to 4:3 and
 * written as PNG. Failures leave an empty path and a reason in `error`.
 */
#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/image/png_file.h"
#include "platform/video/vga.h"

namespace platform::sdl {

namespace {

constexpr int kLastNumber = 9999;

// A VGA to hold a copy of a shown frame: nothing is ever displayed from it.
class NoDisplay final : public Display {
  public:
    void modeChanged(const Vga&) override {}
    void retrace(const Vga&) override {}
};

// The frame in RGB exactly as renderRgb makes it for every other picture of the screen.
std::vector<std::uint8_t> toRgb(const std::uint8_t* frame,
                                const std::array<std::uint8_t, 768>& dac) {
    NoDisplay nowhere;
    Vga copy(nowhere);
    copy.setMode(kModeGraphics);
    std::copy(frame, frame + kScreenWidth * kScreenHeight, copy.frameBuffer());
    // Starting at register index 0, all 768 components are written in order.
    copy.writeDacIndex(0);
    for (const std::uint8_t component : dac) {
        copy.writeDacData(component);
    }
    std::vector<std::uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
    renderRgb(copy, rgb.data());
    return rgb;
}

}  // namespace

std::string nextScreenshotPath(const std::string& directory, const char* prefix) {
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[64];
        // %.40s cuts the prefix to 40 characters so it, four digits and ".png" fit in 64 bytes;
        // "shot" with 12 gives shot0012.png.
        std::snprintf(name, sizeof name, "%.40s%04d.png", prefix, number);
        const std::filesystem::path path = std::filesystem::path(directory) / name;
        std::error_code error;
        // symlink_status looks at a link itself, so a dangling link still counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            return path.string();
        }
    }
    return {};
}

std::string saveScreenshot(const std::uint8_t* frame, const std::array<std::uint8_t, 768>& dac,
                           const std::string& directory, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    if (made) {
        error = directory + ": " + made.message();
        return {};
    }
    const std::string path = nextScreenshotPath(directory);
    if (path.empty()) {
        error = directory + ": no free screenshot name left";
        return {};
    }
    const std::vector<std::uint8_t> rgb = toRgb(frame, dac);
    // writePng fills `error` itself when it fails.
    if (!image::writePng(path, image::scaleScreenToFourThree(rgb.data()), error)) {
        return {};
    }
    return path;
}

}  // namespace platform::sdl
