#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL03's pack, which picks its registry of code classes.
inline constexpr const char* ZL03_MODULE = "ZL03";

// Registers level ZL03's code classes: registerZL03Classes(eng::ClassRegistry::forModule(ZL03_MODULE)).
void registerZL03Classes(eng::ClassRegistry& registry);

}  // namespace tc
