/*
 * Treats each easing function as a map from progress 0..1 to eased progress and compares it with
 * known values. One table holds the three forms of each curve family and the exact midpoint of its
 * in form, and the first two tests loop over it, so a new row gets the endpoint, midpoint and
 * mirror checks without more code. The last test samples named curves to find how far they leave
 * the 0..1 range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Ease.h"

using namespace eng;

namespace {

struct Family {
    const char* name;
    EaseFn in, out, inOut;
    double inAtHalf;  // in(0.5); out(0.5) is 1 - in(0.5) and inOut(0.5) is 0.5
};

// The back entry works out as 0.25 * (1.35079 - 1.70158), about -0.0877: at half time the curve is
// still below its start.
const Family kFamilies[] = {
    {"quad", Ease::quadIn, Ease::quadOut, Ease::quadInOut, 0.25},
    {"strong", Ease::strongIn, Ease::strongOut, Ease::strongInOut, 1.0 / 32},
    {"expo", Ease::expoIn, Ease::expoOut, Ease::expoInOut, 1.0 / 32},
    {"back", Ease::backIn, Ease::backOut, Ease::backInOut, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {"elastic", Ease::elasticIn, Ease::elasticOut, Ease::elasticInOut, -1.0 / 64},
    {"bounce", Ease::bounceIn, Ease::bounceOut, Ease::bounceInOut, 1 - 0.765625},
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (EaseFn e : {f.in, f.out, f.inOut}) {
            EXPECT_NEAR(e(0), 0, 1e-9);
            EXPECT_NEAR(e(1), 1, 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(Ease::linear(0.3), 0.3);
    // Compares the functions themselves, so another curve with equal values would not pass.
    EXPECT_EQ(Ease::defaultEase, Ease::quadOut);
}

TEST(Ease, MidpointsAndTheMirrorBetweenInOutAndInOut) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(f.in(0.5), f.inAtHalf, 1e-9);
        EXPECT_NEAR(f.out(0.5), 1 - f.inAtHalf, 1e-9);
        EXPECT_NEAR(f.inOut(0.5), 0.5, 1e-9);
        for (double t : {0.1, 0.25, 0.6, 0.9}) {
            EXPECT_NEAR(f.out(t), 1 - f.in(1 - t), 1e-9) << t;       // out is in played backwards
            EXPECT_NEAR(f.inOut(t), 1 - f.inOut(1 - t), 1e-9) << t;  // in-out is symmetric
        }
    }
}

TEST(Ease, BackAndElasticOvershootBounceNever) {
    // Minima start at 1 and maxima at 0, so the samples at both ends already replace them.
    double backMin = 1, backOutMax = 0, bounceMin = 1, bounceMax = 0, elasticMax = 0;
    for (int i = 0; i <= 1000; ++i) {
        double t = i / 1000.0;
        backMin = std::min(backMin, Ease::backIn(t));
        backOutMax = std::max(backOutMax, Ease::backOut(t));
        elasticMax = std::max(elasticMax, Ease::elasticOut(t));
        bounceMin = std::min(bounceMin, Ease::bounceOut(t));
        bounceMax = std::max(bounceMax, Ease::bounceOut(t));
    }
    EXPECT_NEAR(backMin, -0.1, 0.001);  // the classic 10 % overshoot of 1.70158
    EXPECT_NEAR(backOutMax, 1.1, 0.001);
    EXPECT_GT(elasticMax, 1.3);
    EXPECT_GE(bounceMin, 0);
    EXPECT_LE(bounceMax, 1 + 1e-12);
}
