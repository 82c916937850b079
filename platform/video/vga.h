#pragma once
// The VGA card and the BIOS video service as the game programs them: modes 13h and 03h, the
// 64 000-byte frame buffer, the colour registers (DAC) written through an index port and a data
// port with 6-bit components, the border colour and the vertical retrace. What is in the frame
// buffer reaches the player's eyes at each retrace wait, through a Display backend.

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::uint8_t kModeText = 0x03;
inline constexpr std::uint8_t kModeGraphics = 0x13;
// Mode 13h refreshes 70 times a second.
inline constexpr int kRetraceHertz = 70;

class Vga;

// Where the screen goes: a window, or memory for tests and replays.
class Display {
  public:
    virtual ~Display() = default;
    // The BIOS mode changed: text mode hides the picture, graphics mode shows it.
    virtual void modeChanged(const Vga& vga) = 0;
    // Waits for the next vertical retrace (the next 1/70 s boundary) and shows the frame buffer
    // with the colour registers as they are now.
    virtual void retrace(const Vga& vga) = 0;
};

class Vga {
  public:
    explicit Vga(Display& display) : display_(display) {}

    // BIOS video service 10h, function 00h. Setting mode 13h clears the frame buffer.
    void setMode(std::uint8_t mode);
    std::uint8_t mode() const { return mode_; }

    std::uint8_t* frameBuffer() { return frame_.data(); }
    const std::uint8_t* frameBuffer() const { return frame_.data(); }

    // Port 3C8h: the colour register the next data writes go to.
    void writeDacIndex(std::uint8_t index);
    // Port 3C9h: red, green, blue of the current register in turn (6 bits each; higher bits are
    // ignored); after blue the index moves to the next register.
    void writeDacData(std::uint8_t component);
    // Register i as red, green, blue, 6 bits each.
    const std::array<std::uint8_t, 768>& dac() const { return dac_; }

    // BIOS video service 10h, function 1001h.
    void setBorderColour(std::uint8_t colour) { border_ = colour; }
    std::uint8_t borderColour() const { return border_; }

    // Port 3DAh polled until the retrace starts and ends: the frame is shown.
    void waitRetrace() { display_.retrace(*this); }

    // Counts DAC writes, so tests can see that a frame did not touch the colour registers.
    std::uint64_t dacWrites() const { return dacWrites_; }

  private:
    Display& display_;
    std::uint8_t mode_ = kModeText;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame_{};
    std::array<std::uint8_t, 768> dac_{};
    std::uint16_t dacPosition_ = 0;  // register * 3 + component
    std::uint8_t border_ = 0;
    std::uint64_t dacWrites_ = 0;
};

// A 6-bit colour register component as 8 bits, so that 63 becomes 255 and 0 stays 0.
constexpr std::uint8_t widenComponent(std::uint8_t component) {
    return static_cast<std::uint8_t>(component << 2 | component >> 4);
}

// The frame as a player sees it: 320 x 200 pixels of 8-bit red, green, blue, with the 6-bit
// components widened so that 63 becomes 255.
void renderRgb(const Vga& vga, std::uint8_t* rgb);
// The same with an opaque alpha byte (255) after each pixel, as a canvas's picture data holds it.
void renderRgba(const Vga& vga, std::uint8_t* rgba);

}  // namespace platform
