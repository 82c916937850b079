#include "engine/state/frame_timer.h"

#include "platform/clock/clock.h"

namespace engine {

void FrameTimer::start(double seconds) {
    period_ = static_cast<std::uint32_t>(seconds * 100);
    if (period_ == 0) {
        period_ = 1;  // a zero period would divide by zero; it means "every tick"
    }
    schedule();
}

void FrameTimer::schedule() {
    next_ = (clock_.hundredths() / period_ + 1) * period_;
}

bool FrameTimer::due() {
    if (clock_.hundredths() < next_) {
        return false;
    }
    schedule();
    return true;
}

void FrameTimer::wait() {
    while (!due()) {
        clock_.waitUntil(next_);
    }
}

}  // namespace engine
