/*
 * These tests cover the rule that turns tilt readings into answers. tiltBand sorts one reading
 * into a band, and tiltStep combines it with the paused flag to give the new flag and perhaps an
 * event. The rule keeps no state itself, so the caller must pass the returned flag into the next
 * step.
 */
#include "game/TiltRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// From 0.55 up is correct, from -0.2 up to below 0.55 rearms, and -0.55 or lower is a pass. What
// lies between -0.55 and -0.2 is dead. The neighbouring values show that each threshold belongs to
// the outer band, except -0.2, which still rearms.
TEST(TiltRule, ReadingsFallIntoTheirBandsAtTheThresholds) {
    // Every ordered comparison with NaN is false, so an unusable reading must end in the band that
    // changes nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, TiltBand> cases[] = {
        {1.0, TiltBand::correct},  {0.55, TiltBand::correct}, {0.5499, TiltBand::rearm},
        {0.0, TiltBand::rearm},    {-0.2, TiltBand::rearm},   {-0.2001, TiltBand::dead},
        {-0.5499, TiltBand::dead}, {-0.55, TiltBand::pass},   {-1.0, TiltBand::pass},
        {nan, TiltBand::dead},
    };
    for (const auto& [z, band] : cases)
        EXPECT_EQ(tiltBand(z), band) << z;
}

TEST(TiltRule, OnlyAnArmedDetectorAnswersAndOnlyTheRearmBandArmsIt) {
    struct Case {
        bool paused;
        double z;
        bool pausedAfter;
        std::optional<GameStates> event;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An answer sets the flag, so holding the tilt does not answer again. The dead band and NaN
    // leave the flag as it was, whether set or clear.
    const Case cases[] = {
        {false, 0.6, true, GameStates::correct}, {false, -0.6, true, GameStates::pass},
        {true, 0.9, true, std::nullopt},         {true, -0.9, true, std::nullopt},
        {true, 0.3, false, std::nullopt},        {true, -0.2, false, std::nullopt},
        {true, -0.3, true, std::nullopt},        {false, -0.3, false, std::nullopt},
        {true, nan, true, std::nullopt},         {false, 0.1, false, std::nullopt},
    };
    for (const auto& c : cases) {
        TiltStep step = tiltStep(c.paused, c.z);
        EXPECT_EQ(step.tempPauseGame, c.pausedAfter) << c.paused << " " << c.z;
        EXPECT_EQ(step.event, c.event) << c.paused << " " << c.z;
    }
}

TEST(TiltRule, APassThenAnImmediateCorrectNeedsAReadingInTheRearmBandBetween) {
    // Feeds the readings through in order, starting armed and carrying the flag along, and
    // collects just the events.
    auto run = [](std::initializer_list<double> readings) {
        bool paused = false;
        std::vector<GameStates> events;
        for (double z : readings) {
            auto step = tiltStep(paused, z);
            paused = step.tempPauseGame;
            if (step.event)
                events.push_back(*step.event);
        }
        return events;
    };
    // Straight from the ceiling to the floor, or only back into the dead band: one pass.
    EXPECT_EQ(run({-0.8, 0.7, 0.9}), std::vector<GameStates>{GameStates::pass});
    EXPECT_EQ(run({-0.8, -0.4, -0.25, 0.7}), std::vector<GameStates>{GameStates::pass});
    // Through upright on the way: the pass, then the correct answer.
    EXPECT_EQ(run({-0.8, -0.1, 0.7}), (std::vector<GameStates>{GameStates::pass, GameStates::correct}));
    // After a correct answer any reading below 0.55 re-arms, even one far past upright.
    EXPECT_EQ(run({0.8, 0.54, 0.8}), (std::vector<GameStates>{GameStates::correct, GameStates::correct}));
    // The reading -0.3 is in the dead band, so the detector stays paused after the correct answer
    // and -0.8 gives no pass.
    EXPECT_EQ(run({0.8, -0.3, -0.8}), std::vector<GameStates>{GameStates::correct});
}
