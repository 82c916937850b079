#include "platform/headless/headless_display.h"

namespace platform {

static_assert(kLastReachableFrame * 100 / kRetraceHertz == UINT32_MAX,
              "the last reachable frame falls on the clock's last hundredth");

std::uint32_t nextRetraceAfter(std::uint32_t now) {
    // The smallest n with floor(n * 100 / 70) > now is ceil((now + 1) * 70 / 100). Worked in 64
    // bits: (now + 1) * 70 does not fit in 32 once the clock passes about 61 million hundredths.
    const std::uint64_t after = std::uint64_t{now} + 1;
    const std::uint64_t n = (after * kRetraceHertz + 99) / 100;
    const std::uint64_t time = n * 100 / kRetraceHertz;
    // Past the clock's range there is no later retrace to wait for.
    return time > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(time);
}

void HeadlessDisplay::modeChanged(const Vga& vga) {
    mode_ = vga.mode();
}

void HeadlessDisplay::retrace(const Vga& vga) {
    clock_.waitUntil(nextRetraceAfter(clock_.hundredths()));
    ++frames_;
    if (observer_) {
        observer_(vga, frames_);
    }
}

}  // namespace platform
