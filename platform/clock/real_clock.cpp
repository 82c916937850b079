#include <chrono>
#include <thread>

#include "platform/clock/clock.h"

namespace platform {

namespace {
std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : startNanoseconds_(monotonicNanoseconds()) {}

std::uint32_t RealClock::hundredths() {
    return static_cast<std::uint32_t>((monotonicNanoseconds() - startNanoseconds_) / 10'000'000);
}

void RealClock::waitUntil(std::uint32_t deadline) {
    // Sleep to the exact moment the deadline's hundredth begins; the loop only guards against an
    // early wake-up.
    while (hundredths() < deadline) {
        const auto target = std::chrono::steady_clock::time_point(
            std::chrono::nanoseconds(startNanoseconds_ + std::int64_t{deadline} * 10'000'000));
        std::this_thread::sleep_until(target);
    }
}

}  // namespace platform
