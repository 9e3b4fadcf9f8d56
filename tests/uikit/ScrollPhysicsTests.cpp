/*
 * Checks scrolling motion as plain functions of position, velocity and time, without any view. The
 * first test runs the rubber band and its inverse over growing pulls on a length of 400. The
 * second builds a motion for each case, samples it sixty times per second until it is done, and
 * compares its rest and its extremes with the case.
 */
#include "platform/uikit/ScrollPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::scroll::AxisMotion;

TEST(ScrollPhysicsTests, TheRubberBandGivesLessTheFurtherItIsPulledAndInvertsExactly) {
    CGFloat last = 0;
    for (CGFloat pulled : {10.0, 100.0, 400.0, 2000.0}) {
        const CGFloat shown = platform::scroll::rubberBand(pulled, 400);
        EXPECT_GT(shown, last);
        // The band shows less than the finger pulled and stays below the full length of 400, even
        // for a pull of 2000.
        EXPECT_LT(shown, std::min<CGFloat>(pulled, 400));
        // Close to the limit a tiny change in the shown distance means a large change in the pull,
        // so the tolerance grows with the pull.
        EXPECT_NEAR(platform::scroll::rubberBandInverse(shown, 400), pulled, 1e-6 * pulled);
        EXPECT_DOUBLE_EQ(platform::scroll::rubberBand(-pulled, 400), -shown);
        last = shown;
    }
}

// Each case lets content go at a position with a velocity between the edges 0 and 1000, and
// says where it comes to rest and how far it may go on the way.
TEST(ScrollPhysicsTests, ContentLetGoComesToRestWhereItShould) {
    // Velocity shrinks by the rate every millisecond, so the total distance is the starting
    // velocity times this factor. At a rate of 0.998, for instance, it is about 0.4995, and a
    // velocity of 1000 travels about 499.5 points.
    const double tau = -0.001 / std::log(platform::scroll::normalDecelerationRate);
    struct Case {
        const char* name;
        CGFloat position, velocity;
        bool bounces;
        CGFloat rest, lowest, highest;
    };
    for (const auto& c : {
             Case{"slows down inside", 100, 1000, true, 100 + 1000 * tau, 100, 100 + 1000 * tau},
             Case{"too slow to move", 100, 0.5, true, 100, 100, 100},
             Case{"bounces off the end", 900, 3000, true, 1000, 900, 1200},
             Case{"stops at the end", 900, 3000, false, 1000, 900, 1000},
             Case{"springs back from past the top", -80, 0, true, 0, -80, 0},
             Case{"springs back against a flick outwards", -80, -1000, true, 0, -200, 0},
             Case{"a flick back in from past the top goes on", -80, 2000, true, -80 + 2000 * tau, -80,
                  -80 + 2000 * tau},
         }) {
        SCOPED_TRACE(c.name);
        const auto motion = AxisMotion::decelerate(c.position, c.velocity, 0, 1000, c.bounces);
        EXPECT_NEAR(motion.restingPosition(), c.rest, 0.5);
        CGFloat lowest = c.position, highest = c.position;
        double t = 0;
        // The limit of ten seconds ends the loop for a motion that never reports done, which the
        // check below then catches.
        for (; t < 10 && !motion.at(t).done; t += 1.0 / 60) {
            lowest = std::min(lowest, motion.at(t).position);
            highest = std::max(highest, motion.at(t).position);
        }
        EXPECT_LT(t, 10) << "it never stops";
        EXPECT_NEAR(motion.at(t).position, c.rest, 0.5);
        // Once done, the motion must hold its position for any later time asked.
        EXPECT_EQ(motion.at(t + 1).position, motion.at(t).position);
        EXPECT_GE(lowest, c.lowest - 0.5);
        EXPECT_LE(highest, c.highest + 0.5);
        // The upper bound alone would also accept content that stops dead at 1000, so this case
        // has to overshoot by more than 50.
        if (c.name == std::string("bounces off the end")) {
            EXPECT_GT(highest, 1050);
        }
    }
}
