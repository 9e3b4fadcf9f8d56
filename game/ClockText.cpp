/*
 * Splits a count of seconds into clock digits: 3725 leaves 125 within the hour, so 2 minutes and 5
 * seconds, "02:05".
 */
#include "game/ClockText.h"

#include <cstdio>

std::string clockText(std::int64_t seconds) {
    std::int64_t inHour = seconds % 3600;
    std::int64_t minutes = inHour / 60;
    std::int64_t rest = inHour - 60 * minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(rest));
    return text;
}
