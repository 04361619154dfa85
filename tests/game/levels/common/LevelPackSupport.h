#pragma once
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "engine/core/GameError.h"
#include "engine/display/Sprite.h"
#include "support/GameHarness.h"

namespace test {

// What every test of a real level pack does around it: the static services a level touches back
// at their start state, the main pack loaded, the harness's host installed and its device facts
// in place; and loading the level's pack from the build folder as the shell would.
void startLevelServices(GameHarness& harness);
void stopLevelServices();
// The loader once the pack has loaded (a failure is recorded when it does not).
std::shared_ptr<eng::ModuleLoader> loadLevelPack(TestWorld& world, const std::string& packFile);

// Art that breaks while it is made, as a pack lacking a symbol the level asks for would.
class BrokenArt : public eng::Sprite {
public:
    void symbolBuilt() { throw eng::GameError("art: broken on purpose"); }
};

}  // namespace test
