#pragma once
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "support/GameHarness.h"

namespace test {

// What a level test sets up around its level: silent sound, the game's static services back at
// their start, the main pack, the recording host and the device facts; and afterwards the same
// services emptied again. Each level's fixture adds its own guide hand and classes.
struct LevelTestServices {
    static void setUp(GameHarness& harness);
    static void tearDown();
    // Loads a level's real pack (by its file in the build's swfs folder) and waits for its document.
    static std::shared_ptr<eng::ModuleLoader> load(TestWorld& world, const std::string& packFile);
};

}  // namespace test
