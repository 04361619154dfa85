#pragma once
#include "property/inner/PropertyBase.h"

namespace tc {

// An endless gentle pulse: after a random wait under 0.5 s both scales dip to 1 / scaleFactor of
// what they were in 1.2 s and grow back in 1.5 s.
class BreatheProperty : public PropertyBase {
public:
    explicit BreatheProperty(double scaleFactor = 1.1) : scaleFactor(scaleFactor) {}

    double scaleFactor;

protected:
    void init() override;
    void dispose() override;

private:
    void shrink(unsigned cycle);
    void grow(unsigned cycle);
    // Bumped by every set-up and disposal, so a cycle of an earlier set-up stops chaining.
    unsigned _cycle = 0;
};

}  // namespace tc
