#pragma once
// The 70 Hz beat of mode 13h on the host's monotonic clock (the one RealClock counts). Waiting
// for the retrace returns at the next beat and never before, so the game runs at the speed it
// was made for whatever the display's refresh rate.

#include <chrono>
#include <cstdint>

namespace platform::sdl {

// The first 1/70 s boundary strictly after `elapsed` nanoseconds. Boundary k lies at
// k * 10^9 / 70 ns rounded up, so 70 boundaries make exactly one second.
std::int64_t nextRetraceBoundary(std::int64_t elapsed);

class FramePacer {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    FramePacer() : start_(std::chrono::steady_clock::now()) {}

    // The next boundary after now.
    TimePoint nextBoundary() const;
    // Sleeps until `deadline` (returns at once when it has passed).
    static void sleepUntil(TimePoint deadline);

  private:
    TimePoint start_;
};

}  // namespace platform::sdl
