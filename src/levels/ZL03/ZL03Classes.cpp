/*
 * Lets the registry find the level's class by its string name.
 */
#include "levels/ZL03/ZL03Classes.h"

#include "levels/ZL03/ZL030Copy31.h"

namespace tc {

void registerZL03Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL030Copy31>("ZL030Copy31"); }

}  // namespace tc
