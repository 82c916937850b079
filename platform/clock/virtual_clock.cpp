/*
 * Waiting moves the time straight to the deadline, never back.
 */
#include "platform/clock/clock.h"

namespace platform {

void VirtualClock::waitUntil(std::uint32_t deadline) {
    if (now_ < deadline) {
        now_ = deadline;
    }
}

}  // namespace platform
