#include "platform/sdl/relative_motion.h"

#include <cmath>

namespace platform::sdl {

std::pair<int, int> RelativeMotion::add(int dx, int dy) {
    return {step(x_, dx), step(y_, dy)};
}

int RelativeMotion::step(Axis& axis, int pixels) const {
    axis.pixels += pixels;
    // Toward zero, so that both directions are treated alike.
    const auto total = static_cast<std::int64_t>(std::trunc(axis.pixels * sensitivity_));
    const auto units = total - axis.delivered;
    axis.delivered = total;
    return static_cast<int>(units);
}

}  // namespace platform::sdl
