#include "platform/input/mouse_driver.h"

#include <algorithm>

#include "platform/input/input_source.h"

namespace platform {

MouseDriver::State MouseDriver::getState() {
    if (source_ != nullptr && keyboard_ != nullptr) {
        source_->pump(*keyboard_, *this);
    }
    return state_;
}

void MouseDriver::setPosition(std::int16_t x, std::int16_t y) {
    state_.x = x;
    state_.y = y;
    clamp();
}

void MouseDriver::setHorizontalRange(std::int16_t min, std::int16_t max) {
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
