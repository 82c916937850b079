/*
 * Counts time from the pacer's construction on the steady clock and sleeps to the next 1/70 s
 * boundary.
 */
#include "platform/sdl/frame_pacer.h"

#include <thread>

#include "platform/video/vga.h"

namespace platform::sdl {

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}

std::int64_t nextRetraceBoundary(std::int64_t elapsed) {
    // Index after the boundary at or before elapsed: 20,000,000 ns times 70 over 10^9 is 1, so
    // next is 2.
    const std::int64_t next = elapsed * kRetraceHertz / kNanosecondsPerSecond + 1;
    // Rounded up: boundary 2 is 28,571,429 ns.
    return (next * kNanosecondsPerSecond + kRetraceHertz - 1) / kRetraceHertz;
}

FramePacer::TimePoint FramePacer::nextBoundary() const {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - start_)
                             .count();
    return start_ + std::chrono::nanoseconds(nextRetraceBoundary(elapsed));
}

void FramePacer::sleepUntil(TimePoint deadline) {
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

}  // namespace platform::sdl
