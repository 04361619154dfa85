#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one source of randomness; tests seed it so shuffles and picks repeat.
class Random {
public:
    static Random& instance();
    void seed(std::uint64_t s) { _gen.seed(s); }
    double next();                         // [0, 1)
    int nextInt(int lo, int hiExclusive);  // [lo, hi)

private:
    std::mt19937_64 _gen{std::random_device{}()};
};

}  // namespace eng
