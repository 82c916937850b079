#pragma once
// TGA pictures for the slide show tests.

#include <cstdint>
#include <string>
#include <vector>

namespace install {

struct TgaPicture {
    std::uint8_t imageType = 1;
    std::uint8_t pixelBits = 8;
    std::uint16_t mapLength = 256;
    std::uint8_t mapBits = 24;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // 256 entries as stored: blue, green, red.
    std::vector<std::uint8_t> colourMap = std::vector<std::uint8_t>(768, 0);
    std::vector<std::uint8_t> pixels;  // rows as stored, bottom row first

    void setColour(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        colourMap[index * 3] = blue;
        colourMap[index * 3 + 1] = green;
        colourMap[index * 3 + 2] = red;
    }
    std::string bytes() const;
};

}  // namespace install
