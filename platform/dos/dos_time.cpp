/*
 * Converts host time stamps through localtime_r into the DOS packed stamp and the broken-down
 * DateTime. Both go through localTime, so a failed conversion gives the same fallback day to each.
 */
#include "platform/dos/dos_time.h"

namespace platform::dos {

namespace {

constexpr int firstYear = 1980;
constexpr int lastYear = firstYear + 127;  // the date keeps the year in 7 bits

std::tm localTime(std::time_t when) {
    std::tm local{};
    // When the conversion fails, the result is midnight on 1980-01-01, and callers still get valid
    // fields.
    if (::localtime_r(&when, &local) == nullptr) {
        local.tm_year = firstYear - 1900;
        local.tm_mday = 1;
    }
    return local;
}

}  // namespace

PackedStamp packLocalTime(std::time_t when) {
    std::tm local = localTime(when);
    const int year = local.tm_year + 1900;
    // Clamping keeps the year within the 7-bit field: 1975 reads as 1980-01-01 00:00:00.
    if (year < firstYear) {
        local = std::tm{};
        local.tm_year = firstYear - 1900;
        local.tm_mday = 1;
    } else if (year > lastYear) {
        local = std::tm{};
        local.tm_year = lastYear - 1900;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 59;
    }
    PackedStamp stamp;
    // For 1995-06-15: (15<<9) | (6<<5) | 15 = 7680 + 192 + 15 = 7887.
    stamp.date = static_cast<std::uint16_t>((local.tm_year + 1900 - firstYear) << 9 |
                                            (local.tm_mon + 1) << 5 | local.tm_mday);
    // A leap second (60) would overflow the 5-bit field.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Seconds are stored in 2-second units: 13:45:31 gives 26624 + 1440 + 15 = 28079, and reads
    // back as 13:45:30.
    stamp.time = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | second / 2);
    return stamp;
}

DateTime localDateTime(std::time_t seconds, long nanoseconds) {
    const std::tm local = localTime(seconds);
    DateTime now;
    now.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    now.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    now.day = static_cast<std::uint8_t>(local.tm_mday);
    now.hour = static_cast<std::uint8_t>(local.tm_hour);
    now.minute = static_cast<std::uint8_t>(local.tm_min);
    now.second = static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // 999,999,999 ns gives 99 hundredths, the most the field may hold.
    now.hundredths = static_cast<std::uint8_t>(nanoseconds / 10'000'000);
    now.dayOfWeek = static_cast<std::uint8_t>(local.tm_wday);
    return now;
}

}  // namespace platform::dos
