/*
 * Registers ZL032_ears under its own name in the registry passed in.
 */
#include "levels/ZL05/ZL05Classes.h"

#include "levels/ZL05/ZL032_ears.h"

namespace tc {

void registerZL05Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL032_ears>("ZL032_ears"); }

}  // namespace tc
