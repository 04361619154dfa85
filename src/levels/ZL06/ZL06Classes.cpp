/*
 * Ties the class name "ZL004" to its C++ type.
 */
#include "levels/ZL06/ZL06Classes.h"

#include "levels/ZL06/ZL004.h"

namespace tc {

void registerZL06Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL004>("ZL004"); }

}  // namespace tc
