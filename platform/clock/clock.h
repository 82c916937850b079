#pragma once
// The time base of the game: hundredths of a second since the program started.

#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Hundredths of a second since start; never goes backwards.
    virtual std::uint32_t hundredths() = 0;
    // Returns once hundredths() >= deadline. Sleeps rather than spins.
    virtual void waitUntil(std::uint32_t deadline) = 0;
};

// The host's monotonic clock.
class RealClock final : public Clock {
  public:
    RealClock();
    std::uint32_t hundredths() override;
    void waitUntil(std::uint32_t deadline) override;

  private:
    std::int64_t startNanoseconds_;
};

// A clock that moves only when told, so that a replay is exact and runs as fast as the machine
// allows: waiting for a deadline jumps straight to it.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t hundredths() override { return now_; }
    void waitUntil(std::uint32_t deadline) override;
    void advance(std::uint32_t hundredths) { now_ += hundredths; }
    void set(std::uint32_t hundredths) { now_ = hundredths; }

  private:
    std::uint32_t now_;
};

}  // namespace platform
