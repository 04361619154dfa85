#pragma once

namespace eng {
class ClassRegistry;
}

namespace tc {

// The mini-games' code classes, registered by name in the registry of the module that carries
// them (explicit calls, because a static library drops registration objects nobody references).
void registerXY001Classes(eng::ClassRegistry& registry);
void registerXY001__quib_79Classes(eng::ClassRegistry& registry);
void registerXY002Classes(eng::ClassRegistry& registry);
void registerXY004Classes(eng::ClassRegistry& registry);

// Every mini-game, each into its module's registry: "XY001", "XY001__quib_79", "XY002" and "XY004"
// (the song game's pack is the mini-game table's "XY003" file, its module id is "XY004").
void registerMiniGameClasses();

}  // namespace tc
