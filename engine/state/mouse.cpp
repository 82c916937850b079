#include "engine/state/mouse.h"

#include "platform/context.h"
#include "platform/input/mouse_driver.h"

namespace engine {

namespace {

platform::MouseDriver& driver() {
    // Without a driver the calls go to one that nothing moves, as with no mouse plugged in.
    static platform::MouseDriver unplugged;
    platform::MouseDriver* mouse = platform::context().mouse;
    return mouse != nullptr ? *mouse : unplugged;
}

}  // namespace

Mouse::Mouse(std::uint16_t maxX, std::uint16_t maxY) {
    Mouse::setRange(maxX, maxY);
    driver().hidePointer();
}

Mouse::~Mouse() {
    driver().hidePointer();
}

void Mouse::setRange(std::uint16_t maxX, std::uint16_t maxY) {
    maxX_ = maxX;
    maxY_ = maxY;
    driver().setHorizontalRange(0, static_cast<std::int16_t>(maxX));
    driver().setVerticalRange(0, static_cast<std::int16_t>(maxY));
}

MouseState Mouse::getState() {
    const platform::MouseDriver::State state = driver().getState();
    return {static_cast<std::uint16_t>(state.x), static_cast<std::uint16_t>(state.y),
            state.buttons};
}

void Mouse::setPosition(std::uint16_t x, std::uint16_t y) {
    driver().setPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

TurnMouse::TurnMouse(std::uint16_t width, std::uint16_t height)
    : Mouse(639, static_cast<std::uint16_t>(height - 1)) {
    TurnMouse::setRange(width, height);
    driver().setPosition(319, static_cast<std::int16_t>(height / 2));
    // Read back without taking in new motion, which belongs to the first frame.
    centreX_ = static_cast<std::uint16_t>(driver().peek().x);
}

void TurnMouse::setRange(std::uint16_t width, std::uint16_t height) {
    width_ = width;
    Mouse::setRange(639, static_cast<std::uint16_t>(height - 1));
    bearing_ = static_cast<std::uint16_t>(width / 2);
}

MouseState TurnMouse::getState() {
    const platform::MouseDriver::State state = driver().getState();
    const auto dx = static_cast<std::int16_t>(state.x - centreX_);
    driver().setPosition(static_cast<std::int16_t>(centreX_), state.y);
    // One driver unit turns one column; the width is added first so the sum never goes negative.
    bearing_ = static_cast<std::uint16_t>((bearing_ + dx + width_) % width_);
    return {bearing_, static_cast<std::uint16_t>(state.y), state.buttons};
}

void TurnMouse::setPosition(std::uint16_t bearing, std::uint16_t y) {
    bearing_ = bearing;
    driver().setPosition(319, static_cast<std::int16_t>(y));
}

}  // namespace engine
