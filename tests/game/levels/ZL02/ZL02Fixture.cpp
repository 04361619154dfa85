#include "game/levels/ZL02/ZL02Fixture.h"

#include "SoundAssets.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameModuleBase.h"
#include "levels/ZL02/ZL02Classes.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "manager/TipManager.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace test {

void ZL02Fixture::SetUp() {
    eng::SoundMixer::instance().useNullBackend();
    eng::SoundMixer::instance().reset();
    eng::SoundEffectManager::instance().clear();
    tc::GameBackgroundSoundManager::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::TipManager::resetForTests();
    tc::SoundAssets::resetForTests();
    tc::GetFreeProperty::resetForTests();
    tc::GameModuleBase::resetForTests();
    tc::ZL031_heart_4_PlayerGuide::resetForTests();
    tc::ZL031_heart_4_SneezeBreathing::resetForTests();
    tc::ZL031_heart_4_RecordToolOver::ToolOverFalse();
    if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    harness.host().install();
    harness.initGameInfo();
    tc::registerZL02Classes(eng::ClassRegistry::forModule(tc::ZL02_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

void ZL02Fixture::TearDown() {
    level.reset();
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::ZL031_heart_4_PlayerGuide::resetForTests();
    tc::ZL031_heart_4_SneezeBreathing::resetForTests();
    tc::TipManager::resetForTests();
    tc::PropertyManager::resetForTests();
    tc::GameBackgroundSoundManager::resetForTests();
    eng::SoundEffectManager::instance().clear();
    eng::SoundMixer::instance().reset();
}

std::shared_ptr<tc::ZL031_heart_4> ZL02Fixture::startLevel() {
    loader = std::make_shared<eng::ModuleLoader>();
    loader->expectRoot<tc::GameModuleBase>();
    loader->load(std::string(TC_BUILD_DIR) + "/swfs/ZL02.swf");
    for (int i = 0; i < 5 && loader->state() == eng::ModuleLoader::State::Loading; ++i) world().frames(1);
    EXPECT_EQ(loader->state(), eng::ModuleLoader::State::Loaded) << loader->error();
    level = std::dynamic_pointer_cast<tc::ZL031_heart_4>(loader->content());
    if (level) holder->addChild(level);
    world().frames(1);
    return level;
}

int ZL02Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

std::size_t ZL02Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

}  // namespace test
