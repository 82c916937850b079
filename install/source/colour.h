/*
 * Holds one colour as an 8-bit red, green and blue value, each zero by default. Two colours are
 * equal when all three channels match, through the defaulted comparison; the setters change one
 * channel and leave the other two as they were.
 */
#pragma once
// A colour of the installer's pictures: 8-bit red, green and blue.

#include <cstdint>

namespace install {

class Colour {
  public:
    constexpr Colour() = default;
    constexpr Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : red_(red), green_(green), blue_(blue) {}

    constexpr std::uint8_t red() const { return red_; }
    constexpr std::uint8_t green() const { return green_; }
    constexpr std::uint8_t blue() const { return blue_; }
    void setRed(std::uint8_t red) { red_ = red; }
    void setGreen(std::uint8_t green) { green_ = green; }
    void setBlue(std::uint8_t blue) { blue_ = blue; }

    constexpr bool operator==(const Colour&) const = default;

  private:
    std::uint8_t red_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
};

}  // namespace install
