/*
 * Starts the services, registers the level's classes and puts a holder on the stage, then loads
 * the level on request and answers questions about it. SetUp has to run before startLevel, which
 * fills loader and level. The path lookups and popupOpen depend on those two members, while plays
 * and praises count entries in the mixer's play log and heard counts the holder's reports.
 * TearDown resets the shared guide again, so one test's guide does not carry over into the next.
 */
#include "game/levels/ZL03/ZL03Fixture.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/media/SoundMixer.h"
#include "engine/time/Scope.h"
#include "game/levels/common/LevelPackSupport.h"
#include "levels/ZL03/ZL03Classes.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"

namespace test {

void ZL03Fixture::SetUp() {
    startLevelServices(harness);
    tc::PlayerGuide__quib_90::resetForTests();
    tc::registerZL03Classes(eng::ClassRegistry::forModule(tc::ZL03_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

void ZL03Fixture::TearDown() {
    level.reset();
    // The holder leaves the stage before the pack is unloaded, and the services stop last, after
    // the steps that still use them.
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::PlayerGuide__quib_90::resetForTests();
    stopLevelServices();
}

std::shared_ptr<tc::ZL030Copy31> ZL03Fixture::startLevel(bool alone) {
    loader = loadLevelPack(world(), "ZL03.swf");
    level = std::dynamic_pointer_cast<tc::ZL030Copy31>(loader->content());
    // If the cast failed, level stays null and is returned as such, so a test stops at
    // ASSERT_TRUE(startLevel()).
    if (level) (alone ? static_cast<eng::Container&>(world().stage()) : *holder).addChild(level);
    world().frames(1);
    return level;
}

eng::DisplayObjectPtr ZL03Fixture::at(const std::string& path) {
    auto found = level ? world().find(*level, path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing at " << path;
    return found;
}

std::shared_ptr<eng::TimelineClip> ZL03Fixture::clipAt(const std::string& path) {
    return std::dynamic_pointer_cast<eng::TimelineClip>(at(path));
}

std::size_t ZL03Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

std::size_t ZL03Fixture::praises() const {
    std::size_t n = 0;
    for (const char* s : {"ZL030_enter_guo_fx", "ZL030_sound_drink_fx", "ZL030_child_Great", "ZL030_child_goodjob",
                          "ZL030_child_fantastic", "ZL030_fx_nice"})
        n += plays(s);
    return n;
}

bool ZL03Fixture::popupOpen(const char* id) const {
    if (!loader || !loader->scope()) return false;
    // The guard makes the lookup run in the loader's scope and lasts until the return.
    eng::ScopeGuard asTheLevel(loader->scope());
    return tc::PropertyManager::getProperty(id) != nullptr;
}

int ZL03Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

}  // namespace test
