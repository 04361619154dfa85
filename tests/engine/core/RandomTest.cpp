/*
 * Checks through the shared Random instance that seeding it again with the same number replays the
 * same draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace eng;

TEST(Random, ASeedRepeatsTheSequenceAndIntsStayInRange) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::instance().nextInt(3, 8));
        return v;
    };
    Random::instance().seed(42);
    auto first = draw();
    Random::instance().seed(42);
    EXPECT_EQ(draw(), first);
    // The upper end is exclusive: nextInt(3, 8) gives 3 to 7.
    for (int n : first) {
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 8);
    }
    EXPECT_EQ(Random::instance().nextInt(5, 5), 5);  // empty range answers its low end
    double d = Random::instance().next();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
}
