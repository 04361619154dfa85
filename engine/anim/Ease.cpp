/*
 * Maps a progress fraction t to an eased fraction, using pure functions with no shared state, so a
 * tween can hold one as a plain function pointer. An Out curve is its In curve turned around, 1 -
 * in(1 - t), and elastic and bounce are coded that way. The InOut forms squeeze both halves
 * together and meet at 0.5.
 */
#include "engine/anim/Ease.h"

#include <cmath>

namespace eng::Ease {

namespace {
constexpr double kBack = 1.70158;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double strongIn(double t) { return t * t * t * t * t; }
double strongOut(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}
double strongInOut(double t) {
    if (t < 0.5) return 16 * t * t * t * t * t;
    double u = 2 * t - 2;
    return 0.5 * (u * u * u * u * u + 2);
}
// At t = 0 the power is still 2^-10, about 0.001, so the guard makes the curve start at exactly 0.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
}
// Dips to about -0.1 near t = 0.42 before rising to 1.
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double backOut(double t) {
    double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double backInOut(double t) {
    double s = kBack * 1.525;
    if (t < 0.5) {
        double u = 2 * t;
        return 0.5 * (u * u * ((s + 1) * u - s));
    }
    double u = 2 * t - 2;
    return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}
double elasticOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double p = 0.3;
    // The p / 4 shift makes the sine -1 at t = 0, so the decaying wave starts from 0.
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
}
double elasticIn(double t) { return 1 - elasticOut(1 - t); }
double elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The in-out swing uses a longer period (0.3 * 1.5), as the classic easing equations do.
    double p = 0.45, s = p / 4;
    double u = 2 * t - 1;
    // At u = 0 the sine is -1, so both branches below give 0.5 and the halves join without a jump.
    double wave = std::sin((u - s) * (2 * kPi) / p);
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * wave;
    return 0.5 * std::pow(2, -10 * u) * wave + 1;
}
double bounceOut(double t) {
    // 7.5625 is 2.75 squared, so this arc reaches 1 at t = 1 / 2.75. Later arcs reuse the
    // parabola, recentred and raised: at 2 / 2.75 the second gives 0.25 + 0.75 = 1.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return t < 0.5 ? 0.5 * bounceIn(2 * t) : 0.5 * bounceOut(2 * t - 1) + 0.5; }

}  // namespace eng::Ease
