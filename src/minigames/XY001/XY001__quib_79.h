#pragma once
#include "minigames/XY001/XY001.h"

namespace tc {

// The second build of the left-or-right game: the same game under its own names, with a
// behaviour registry of its own.
class XY001__quib_79 : public XY001 {
public:
    static constexpr const char* MODULE_ID = "XY001__quib_79";
    static const LeftRightBuild& SECOND_BUILD();

    XY001__quib_79() : XY001(SECOND_BUILD()) {}
};

}  // namespace tc
