#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL01's pack, which picks its registry of code classes.
inline constexpr const char* ZL01_MODULE = "ZL01";

// Registers level ZL01's code classes: registerZL01Classes(eng::ClassRegistry::forModule(ZL01_MODULE)).
void registerZL01Classes(eng::ClassRegistry& registry);

}  // namespace tc
