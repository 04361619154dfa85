/*
 * Enters four mini-game classes in the class registry, each under its own module. Each class has a
 * function that fills the registry it is given, and registerMiniGameClasses calls them with the
 * registries picked by MODULE_ID.
 */
#include "minigames/MiniGameClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "minigames/XY001/XY001.h"
#include "minigames/XY001/XY001__quib_79.h"
#include "minigames/XY002/XY002.h"
#include "minigames/XY004/XY004.h"

namespace tc {

void registerXY001Classes(eng::ClassRegistry& registry) { registry.registerClass<XY001>("XY001"); }

void registerXY001__quib_79Classes(eng::ClassRegistry& registry) {
    registry.registerClass<XY001__quib_79>("XY001__quib_79");
}

void registerXY002Classes(eng::ClassRegistry& registry) { registry.registerClass<XY002>("XY002"); }

void registerXY004Classes(eng::ClassRegistry& registry) { registry.registerClass<XY004>("XY004"); }

// A further mini-game needs its call added here, or this start-up step leaves its class out.
void registerMiniGameClasses() {
    registerXY001Classes(eng::ClassRegistry::forModule(XY001::MODULE_ID));
    registerXY001__quib_79Classes(eng::ClassRegistry::forModule(XY001__quib_79::MODULE_ID));
    registerXY002Classes(eng::ClassRegistry::forModule(XY002::MODULE_ID));
    registerXY004Classes(eng::ClassRegistry::forModule(XY004::MODULE_ID));
}

}  // namespace tc
