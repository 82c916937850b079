#include "platform/web/web_clock.h"

#include "platform/web/web_page.h"

namespace platform::web {

WebClock::WebClock() : start_(pageNow()) {}

double WebClock::elapsedMilliseconds() const {
    return pageNow() - start_;
}

std::uint32_t WebClock::hundredths() {
    // A game that reads the time in a loop of its own must not freeze the page.
    yieldIfBusy();
    return static_cast<std::uint32_t>(elapsedMilliseconds() / 10);
}

void WebClock::waitUntil(std::uint32_t deadline) {
    for (;;) {
        const double left = deadline * 10.0 - elapsedMilliseconds();
        if (left <= 0) {
            return;
        }
        sleepFor(left);
    }
}

}  // namespace platform::web
