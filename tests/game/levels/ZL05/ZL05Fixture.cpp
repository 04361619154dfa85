/*
 * Builds a stage with a report-collecting holder for each ZL05 test, loads the level into it, and
 * takes everything down again. The guide and the list of finished tools are static and outlive a
 * test, so they are cleared both before and after it. The remaining functions look at the level
 * from outside: sounds played, reports heard, pop-ups registered, and whether anything was left
 * listening or showing.
 */
#include "game/levels/ZL05/ZL05Fixture.h"

#include "game/levels/common/LevelPackSupport.h"

#include "SoundAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/MouseEvent.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameModuleBase.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL05Classes.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "manager/TipManager.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace test {

void ZL05Fixture::SetUp() {
    startLevelServices(harness);
    tc::ZL032_ears_PlayerGuide::resetForTests();
    tc::RecordToolOver::resetForTests();
    tc::ZL032_ears_RecordToolOver::ToolOverFalse();
    // Done before startLevel loads the pack, so that the pack's document can be made as a
    // ZL032_ears.
    tc::registerZL05Classes(eng::ClassRegistry::forModule(tc::ZL05_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

void ZL05Fixture::TearDown() {
    level.reset();
    // The level goes off the stage with its holder while its module is still loaded; the module is
    // unloaded next, and the services stop last.
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::ZL032_ears_PlayerGuide::resetForTests();
    tc::ZL032_ears_RecordToolOver::ToolOverFalse();
    stopLevelServices();
}

std::shared_ptr<tc::ZL032_ears> ZL05Fixture::startLevel(bool alone) {
    loader = loadLevelPack(world(), "ZL05.swf");
    level = std::dynamic_pointer_cast<tc::ZL032_ears>(loader->content());
    // The cast gives both branches one common type. If the pack's document is of another class,
    // level is null, nothing is added, and the caller's ASSERT_TRUE on the result fails.
    if (level) (alone ? static_cast<eng::Container&>(world().stage()) : *holder).addChild(level);
    world().frames(1);
    return level;
}

std::size_t ZL05Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

bool ZL05Fixture::popupOpen(const char* id) const {
    if (!loader || !loader->scope()) return false;
    // Pop-ups are registered per module scope, so the lookup has to run inside the level's own.
    // With the module unloaded there is no scope and the answer is no.
    eng::ScopeGuard asTheLevel(loader->scope());
    return tc::PropertyManager::getProperty(id) != nullptr;
}

int ZL05Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

void ZL05Fixture::expectReleased() {
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->tornDown());
    auto& stage = world().stage();
    for (const char* type : {eng::MouseEvent::MOUSE_MOVE, eng::MouseEvent::MOUSE_UP, eng::MouseEvent::MOUSE_DOWN})
        EXPECT_FALSE(stage.hasEventListener(type)) << "the stage still hears " << type;
    // The level can be left before the eyes, the ears or the spray were made, so each is checked
    // only when it exists.
    if (level->eyes()) {
        EXPECT_FALSE(level->eyes()->listening());
    }
    EXPECT_FALSE(tc::ZL032_ears_PlayerGuide::instance()->guiding());
    EXPECT_FALSE(tc::ZL032_ears_PlayerGuide::instance()->hand());
    EXPECT_TRUE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty()) << "a replay would start with this play's ticks";
    if (auto ears = level->earsModular()) {
        if (auto spray = ears->waterSpray()) {
            EXPECT_FALSE(spray->dropletLayer()) << "droplets left behind";
        }
        EXPECT_FALSE(ears->cureModule()->hasEventListener(tc::CureEvent::DIRTY_CATCHED));
    }
    // Only the holder remains on the stage: no pop-up, overlay, hand or droplet layer.
    for (const auto& child : stage.children())
        EXPECT_TRUE(child == holder || child == level) << "left on the stage: " << child->name();
}

}  // namespace test
