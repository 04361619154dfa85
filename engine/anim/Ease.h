#pragma once

namespace eng {

// Easing curves: t in [0, 1] to progress (may overshoot for back and elastic).
using EaseFn = double (*)(double);

namespace Ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double strongIn(double t);  // quintic
double strongOut(double t);
double strongInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double backIn(double t);  // overshoot 1.70158
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
// The ease a tween gets when none is given.
inline constexpr EaseFn defaultEase = quadOut;
}  // namespace Ease

}  // namespace eng
