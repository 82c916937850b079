#pragma once
// Host time in the forms DOS uses: packed directory entry stamps and the broken-down clock.

#include <cstdint>
#include <ctime>

#include "platform/dos/file_system.h"

namespace platform::dos {

struct PackedStamp {
    std::uint16_t date = 0;  // (year-1980)<<9 | month<<5 | day
    std::uint16_t time = 0;  // hour<<11 | minute<<5 | second/2
};

// The packed local time of a host time stamp. DOS cannot store a year outside 1980-2107, so
// earlier stamps read as 1980-01-01 00:00:00 and later ones as the last moment of 2107.
PackedStamp packLocalTime(std::time_t when);

// The local date and time of a host time and its nanoseconds.
DateTime localDateTime(std::time_t seconds, long nanoseconds);

}  // namespace platform::dos
