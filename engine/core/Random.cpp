/*
 * Draws all numbers from one generator made on first use; an empty or reversed integer range
 * returns lo without advancing it.
 */
#include "engine/core/Random.h"

namespace eng {

Random& Random::instance() {
    static Random r;
    return r;
}

double Random::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(_gen); }

int Random::nextInt(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(_gen);
}

}  // namespace eng
