/*
 * Builds and clears the surroundings of a ZL02 test: services, registered classes, a holder on the
 * stage, and the level loaded from its pack on request. SetUp does not start the level; a test
 * calls startLevel for that, and then counts reports and sounds with heard and plays.
 */
#include "game/levels/ZL02/ZL02Fixture.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/media/SoundMixer.h"
#include "game/levels/common/LevelPackSupport.h"
#include "levels/ZL02/ZL02Classes.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {

void ZL02Fixture::SetUp() {
    startLevelServices(harness);
    // The guide, the breathing and the list of finished tools are static state, so a previous
    // test's values would otherwise carry over.
    tc::ZL031_heart_4_PlayerGuide::resetForTests();
    tc::ZL031_heart_4_SneezeBreathing::resetForTests();
    tc::ZL031_heart_4_RecordToolOver::ToolOverFalse();
    tc::registerZL02Classes(eng::ClassRegistry::forModule(tc::ZL02_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

void ZL02Fixture::TearDown() {
    // The level is let go before its module is unloaded, and the services stop last.
    level.reset();
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::ZL031_heart_4_PlayerGuide::resetForTests();
    tc::ZL031_heart_4_SneezeBreathing::resetForTests();
    stopLevelServices();
}

std::shared_ptr<tc::ZL031_heart_4> ZL02Fixture::startLevel() {
    loader = loadLevelPack(world(), "ZL02.swf");
    // A pack whose content is of another type gives null, which callers catch with ASSERT_TRUE.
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
