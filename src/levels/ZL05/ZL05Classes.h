#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL05's pack, which picks its registry of code classes.
inline constexpr const char* ZL05_MODULE = "ZL05";

// Registers level ZL05's code classes: registerZL05Classes(eng::ClassRegistry::forModule(ZL05_MODULE)).
void registerZL05Classes(eng::ClassRegistry& registry);

}  // namespace tc
