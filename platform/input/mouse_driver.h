#pragma once
// The mouse driver's functions the game calls: 2 hide pointer, 3 get position and buttons,
// 4 set position, 7 horizontal range, 8 vertical range. The pointer moves by relative motion
// from the input source and stays inside its range.
//
// The game reads the buttons only once per frame, so the driver holds on to every press until
// a read has reported it: a click shorter than a frame (a touchpad tap) still shows as one read
// with the button down. A button released and pressed again between two reads that both find it
// down shows up for one read first, so that the second press counts too.

#include <cstdint>

namespace platform {

class InputSource;
class KeyboardBuffer;

class MouseDriver {
  public:
    struct State {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::uint16_t buttons = 0;  // bit 0 left, bit 1 right
    };

    void connect(InputSource* source, KeyboardBuffer* keyboard) {
        source_ = source;
        keyboard_ = keyboard;
    }

    void hidePointer() { ++hidden_; }  // function 2
    State getState();                  // function 3
    // The state as it stands, without asking the input source for news or taking presses.
    State peek() const;
    void setPosition(std::int16_t x, std::int16_t y);             // function 4
    void setHorizontalRange(std::int16_t min, std::int16_t max);  // function 7
    void setVerticalRange(std::int16_t min, std::int16_t max);    // function 8
    int hideCount() const { return hidden_; }

    // From the input source, in driver units.
    void move(int dx, int dy);
    void pressButtons(std::uint16_t buttons);
    void releaseButtons(std::uint16_t buttons);
    // Presses and releases whatever differs from `buttons`, the buttons now held.
    void setButtons(std::uint16_t buttons);

  private:
    void clamp();

    // What a read reports, and takes the presses it reports.
    std::uint16_t readButtons();

    State state_;                   // position; its buttons field is unused
    std::uint16_t held_ = 0;        // buttons down now
    std::uint16_t unreported_ = 0;  // presses no read has reported yet
    std::uint16_t reported_ = 0;    // buttons the last read reported down
    std::int16_t minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
    int hidden_ = 0;
    InputSource* source_ = nullptr;
    KeyboardBuffer* keyboard_ = nullptr;
};

}  // namespace platform
