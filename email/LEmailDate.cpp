/*
 * Builds the Date header text from a broken-down local time and its offset from UTC, and supplies
 * the current time through localtime_r.
 */
#include "LEmailDate.h"

#include <cstdlib>

LStringLongTemplate<char> LEmailDateText(const std::tm& local, long offsetSeconds) {
    static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The sign is taken from the signed value and the digits from its absolute value; for example,
    // -39600 gives "-", 11 hours and 0 minutes, so "-1100".
    const long offset = std::labs(offsetSeconds);
    LStringLongTemplate<char> text;
    // Weekday and month are folded into 0 to 6 and 0 to 11 so that the name tables are never
    // indexed out of range; for example, tm_wday -1 gives (-1 % 7 + 7) % 7 = 6, which is "Sat".
    text.sprintf("%s, %.2d %s 20%.2d %.2d:%.2d:%.2d %s%.2d%.2d", days[(local.tm_wday % 7 + 7) % 7],
                 local.tm_mday, months[(local.tm_mon % 12 + 12) % 12], local.tm_year % 100,
                 local.tm_hour, local.tm_min, local.tm_sec, offsetSeconds >= 0 ? "+" : "-",
                 static_cast<int>(offset / 3600), static_cast<int>(offset % 3600 / 60));
    return text;
}

LStringLongTemplate<char> LEmailDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, which is the convention LEmailDateText expects.
    return LEmailDateText(local, local.tm_gmtoff);
}
