#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL04's pack, which picks its registry of code classes.
inline constexpr const char* ZL04_MODULE = "ZL04";

// Registers level ZL04's code classes: registerZL04Classes(eng::ClassRegistry::forModule(ZL04_MODULE)).
void registerZL04Classes(eng::ClassRegistry& registry);

}  // namespace tc
