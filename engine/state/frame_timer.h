#pragma once
// Paces frames on the clock of hundredths: a frame may start at the next multiple of the period
// after the previous one started. A late frame does not make later frames hurry.

#include <cstdint>

namespace platform {
class Clock;
}

namespace engine {

class FrameTimer {
  public:
    explicit FrameTimer(platform::Clock& clock) : clock_(clock) {}

    // The period is trunc(seconds x 100) ticks; 1/15 s gives 6.
    void start(double seconds);
    // Whether the next frame may start; when it may, the following deadline is scheduled.
    bool due();
    // Sleeps until due.
    void wait();

    std::uint32_t period() const { return period_; }
    std::uint32_t next() const { return next_; }

  private:
    void schedule();

    platform::Clock& clock_;
    std::uint32_t period_ = 1;
    std::uint32_t next_ = 0;
};

}  // namespace engine
