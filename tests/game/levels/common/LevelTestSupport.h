#pragma once
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "support/TestWorld.h"

namespace test {

// The shared services a level test touches (sound, behaviours, tips, badges, module bases) back
// at their start state, and the main pack loaded; run at both ends of a level test.
void resetLevelServices();

// Loads a level's pack from the build's swfs folder as the shell would and waits the few frames
// until its document is made.
std::shared_ptr<eng::ModuleLoader> loadLevelPack(TestWorld& world, const std::string& packFile);

}  // namespace test
