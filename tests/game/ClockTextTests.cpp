/*
 * Runs clockText over a table of second counts and expects minutes and seconds within the hour, so
 * 3661 reads 01:01.
 */
#include "game/ClockText.h"

#include <gtest/gtest.h>

TEST(ClockText, MinutesAndSecondsWithTwoDigitsEachAndHoursDropped) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {180, "03:00"}, {150, "02:30"}, {60, "01:00"},   {59, "00:59"},   {30, "00:30"},
        {7, "00:07"},   {0, "00:00"},   {3599, "59:59"}, {3600, "00:00"}, {3661, "01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(clockText(seconds), text) << seconds;
}
