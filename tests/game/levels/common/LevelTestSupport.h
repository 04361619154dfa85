#pragma once
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "engine/core/GameError.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

namespace test {

// What every level fixture does around a test: silent sound and every shared service of the
// levels at its start state (the main pack loaded), and the same again at the end.
void startLevelServices();
void endLevelServices();

// Loads a level's module file from the build's packs ("ZL01.swf") and lets it arrive.
std::shared_ptr<eng::ModuleLoader> loadLevelPack(TestWorld& world, const std::string& packFile);

// Art that breaks while it is made, as a pack lacking a symbol the level asks for would.
class BrokenArt : public eng::Sprite {
public:
    void symbolBuilt() { throw eng::GameError("art: broken on purpose"); }
};

}  // namespace test
