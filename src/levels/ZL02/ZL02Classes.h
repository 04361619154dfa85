#pragma once
#include "engine/assets/ClassRegistry.h"

namespace tc {

// The module id of level ZL02's pack, which picks its registry of code classes.
inline constexpr const char* ZL02_MODULE = "ZL02";

// Registers level ZL02's code classes: registerZL02Classes(eng::ClassRegistry::forModule(ZL02_MODULE)).
void registerZL02Classes(eng::ClassRegistry& registry);

}  // namespace tc
