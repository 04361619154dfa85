/*
 * Makes ZL031_heart_4 creatable by name through the given registry.
 */
#include "levels/ZL02/ZL02Classes.h"

#include "levels/ZL02/ZL031_heart_4.h"

namespace tc {

void registerZL02Classes(eng::ClassRegistry& registry) { registry.registerClass<ZL031_heart_4>("ZL031_heart_4"); }

}  // namespace tc
