/*
 * Ties the class name "ZL013" to the level's C++ class.
 */
#include "levels/ZL04/ZL04Classes.h"

#include "levels/ZL04/ZL013.h"

namespace tc {

void registerZL04Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL013>("ZL013"); }

}  // namespace tc
