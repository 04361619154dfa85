#pragma once
#include "property/inner/PropertyBase.h"

namespace tc {

// An endless bob: after a random wait under 0.5 s the target rises 5 to 14 units in 1.2 s and
// comes back down in 1.5 s.
class FloatEffectProperty : public PropertyBase {
public:
    FloatEffectProperty() = default;

    int moveSize = 0;

protected:
    void init() override;
    void dispose() override;

private:
    void up(unsigned cycle);
    void down(unsigned cycle);
    unsigned _cycle = 0;
};

}  // namespace tc
