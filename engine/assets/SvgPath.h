#pragma once
#include <string>
#include <vector>

#include "engine/assets/Symbol.h"

namespace eng {

// SVG path data with absolute or relative M L H V Q C Z, flattened to absolute M L Q C Z.
// Throws GameError "<where>: <fault>" for data it cannot read.
std::vector<Symbol::PathCommand> parseSvgPath(const std::string& d, const std::string& where);

}  // namespace eng
