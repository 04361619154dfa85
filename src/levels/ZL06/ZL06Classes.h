#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL06's pack, which picks its registry of code classes.
inline constexpr const char* ZL06_MODULE = "ZL06";

// Registers level ZL06's code classes: registerZL06Classes(eng::ClassRegistry::forModule(ZL06_MODULE)).
void registerZL06Classes(eng::ClassRegistry& registry);

}  // namespace tc
