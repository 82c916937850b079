#pragma once
// The game's clock in the browser: the page's monotonic clock, and waits that give the browser
// its turn instead of spinning.

#include "platform/clock/clock.h"

namespace platform::web {

class WebClock final : public Clock {
  public:
    WebClock();
    std::uint32_t hundredths() override;
    void waitUntil(std::uint32_t deadline) override;
    // Milliseconds since the clock started, with the page clock's fraction.
    double elapsedMilliseconds() const;

  private:
    double start_;
};

}  // namespace platform::web
