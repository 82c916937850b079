/*
 * Holds the pointer position inside a range and the button bits between the game's reads. getState
 * first lets a connected input source pump news into the keyboard buffer and this driver. It then
 * returns the position, with buttons from readButtons, which takes the pending presses. peek shows
 * the same bits and takes nothing. Every position or range setter ends in clamp, which reuses move
 * with no motion.
 */
#include "platform/input/mouse_driver.h"

#include <algorithm>

#include "platform/input/input_source.h"

namespace platform {

MouseDriver::State MouseDriver::getState() {
    if (source_ != nullptr && keyboard_ != nullptr) {
        source_->pump(*keyboard_, *this);
    }
    State state = state_;
    state.buttons = readButtons();
    return state;
}

MouseDriver::State MouseDriver::peek() const {
    State state = state_;
    state.buttons = static_cast<std::uint16_t>(held_ | unreported_);
    return state;
}

std::uint16_t MouseDriver::readButtons() {
    // A press after a read that saw the button down means it went up in between: that read's
    // successor must see it up once, or the game never finds the new press.
    const auto pressedAgain = static_cast<std::uint16_t>(unreported_ & reported_);
    // Trace for one button: a read reports it down, then it is released and pressed again, so it
    // is in unreported_. The next read gives 0 and keeps it unreported. The read after that gives
    // it down.
    const auto buttons = static_cast<std::uint16_t>((held_ | unreported_) & ~pressedAgain);
    unreported_ = pressedAgain;
    reported_ = buttons;
    return buttons;
}

void MouseDriver::pressButtons(std::uint16_t buttons) {
    const auto down = static_cast<std::uint16_t>(buttons & ~held_);
    held_ |= down;
    unreported_ |= down;
}

void MouseDriver::releaseButtons(std::uint16_t buttons) {
    held_ &= static_cast<std::uint16_t>(~buttons);
}

void MouseDriver::setButtons(std::uint16_t buttons) {
    releaseButtons(static_cast<std::uint16_t>(held_ & ~buttons));
    pressButtons(buttons);
}

void MouseDriver::setPosition(std::int16_t x, std::int16_t y) {
    state_.x = x;
    state_.y = y;
    clamp();
}

void MouseDriver::setHorizontalRange(std::int16_t min, std::int16_t max) {
    // Reversed bounds are swapped: (100, 10) gives a range of 10 to 100.
    minX_ = std::min(min, max);
    maxX_ = std::max(min, max);
    clamp();
}

void MouseDriver::setVerticalRange(std::int16_t min, std::int16_t max) {
    minY_ = std::min(min, max);
    maxY_ = std::max(min, max);
    clamp();
}

void MouseDriver::move(int dx, int dy) {
    state_.x = static_cast<std::int16_t>(std::clamp(state_.x + dx, int{minX_}, int{maxX_}));
    state_.y = static_cast<std::int16_t>(std::clamp(state_.y + dy, int{minY_}, int{maxY_}));
}

void MouseDriver::clamp() {
    move(0, 0);
}

}  // namespace platform
