/*
 * Ties the level's class to the name used for lookup.
 */
#include "levels/ZL01/ZL01Classes.h"

#include "levels/ZL01/ZL029_copy30.h"

namespace tc {

void registerZL01Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL029_copy30>("ZL029_copy30"); }

}  // namespace tc
