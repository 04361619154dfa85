/*
 * Puts the static services a level touches into a known state around a test and loads level packs
 * from the build folder. A test starts the services with its harness, loads its pack by stepping
 * the test world's frames, and stops the services at the end.
 */
#include "game/levels/common/LevelPackSupport.h"

#include <gtest/gtest.h>

#include "SoundAssets.h"
#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameModuleBase.h"
#include "manager/TipManager.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace test {

void startLevelServices(GameHarness& harness) {
    eng::SoundMixer::instance().useNullBackend();
    eng::SoundMixer::instance().reset();
    eng::SoundEffectManager::instance().clear();
    tc::GameBackgroundSoundManager::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::TipManager::resetForTests();
    tc::SoundAssets::resetForTests();
    tc::GetFreeProperty::resetForTests();
    tc::GameModuleBase::resetForTests();
    // The main pack is loaded when no library is present yet, so later tests in the same process
    // can reuse it; stopping does not unload it.
    if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    harness.host().install();
    harness.initGameInfo();
}

// SoundAssets, GetFreeProperty and GameModuleBase are not touched here; the next start resets
// them.
void stopLevelServices() {
    tc::TipManager::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::GameBackgroundSoundManager::resetForTests();
    eng::SoundEffectManager::instance().clear();
    eng::SoundMixer::instance().reset();
}

std::shared_ptr<eng::ModuleLoader> loadLevelPack(TestWorld& world, const std::string& packFile) {
    auto loader = std::make_shared<eng::ModuleLoader>();
    loader->expectRoot<tc::GameModuleBase>();
    loader->load(std::string(TC_BUILD_DIR) + "/swfs/" + packFile);
    // Waits at most five frames and leaves early on success or failure. The check below is
    // non-fatal, so the loader is returned even when loading failed, and a caller that needs the
    // content must look at its state.
    for (int i = 0; i < 5 && loader->state() == eng::ModuleLoader::State::Loading; ++i) world.frames(1);
    EXPECT_EQ(loader->state(), eng::ModuleLoader::State::Loaded) << loader->error();
    return loader;
}

}  // namespace test
