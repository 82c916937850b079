#pragma once
// Screenshots: the screen at 4:3 as a PNG in the screenshot directory, under the first free
// name of shot0001.png, shot0002.png, ...

#include <array>
#include <cstdint>
#include <string>

namespace platform::sdl {

// The host path of the first free screenshot name in `directory` (PREFIX0001.png, ...), or ""
// when all are taken.
std::string nextScreenshotPath(const std::string& directory, const char* prefix = "shot");

// Writes a 320 x 200 frame with its colour registers; returns the file's host path, or "" and
// says why in `error`. Makes the directory when it does not exist yet.
std::string saveScreenshot(const std::uint8_t* frame, const std::array<std::uint8_t, 768>& dac,
                           const std::string& directory, std::string& error);

}  // namespace platform::sdl
