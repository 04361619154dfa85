/*
 * Sets up and clears away the surroundings the ZL01 level needs in a test. SetUp registers the
 * level's classes and puts a holder on the stage; startLevel then loads the pack, lets the test
 * alter the document and adds it to the holder or the stage. The holder logs level events and
 * mini-game requests, which tests count with heard and settle with answer.
 */
#include "game/levels/ZL01/ZL01Fixture.h"

#include "SoundAssets.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/GameModuleBase.h"
#include "game/levels/common/LevelPackSupport.h"
#include "levels/ZL01/ZL01Classes.h"
#include "levels/kit/GuideHands.h"
#include "manager/TipManager.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace test {

LevelHolder::LevelHolder() {
    for (const char* type : {tc::GameEvent::LEVEL_COMPLETE, tc::GameEvent::LEVEL_QUIT})
        addEventListener(type, eng::on(this, type, [this](eng::Event& e) { reports.push_back(e.type()); }));
}

void LevelHolder::__enterSmartGame__(const std::string& gameID, tc::SmartGameCallback callback, std::optional<std::string> actionID) {
    games.push_back({gameID, std::move(callback), std::move(actionID)});
}

void LevelHolder::answer(bool won) {
    ASSERT_FALSE(games.empty());
    // Copied out first because the callback may ask for another game, which would grow the vector
    // and could move the stored one. The request stays in the list, so a second answer calls the
    // same callback again.
    auto callback = games.back().callback;
    if (callback) callback(won);
}

void ZL01Fixture::SetUp() {
    startLevelServices(harness);
    tc::PlayerGuide::resetForTests();
    tc::registerZL01Classes(eng::ClassRegistry::forModule(tc::ZL01_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

// The null checks let this run when no level was started, and a test may call it followed by SetUp
// to begin afresh.
void ZL01Fixture::TearDown() {
    level.reset();
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::PlayerGuide::resetForTests();
    stopLevelServices();
}

std::shared_ptr<tc::ZL029_copy30> ZL01Fixture::startLevel(bool alone, const std::function<void(tc::ZL029_copy30&)>& beforeArrival) {
    loader = loadLevelPack(world(), "ZL01.swf");
    level = std::dynamic_pointer_cast<tc::ZL029_copy30>(loader->content());
    // Must come before addChild, as the level builds itself on arrival and would not see later
    // changes to its slots.
    if (level && beforeArrival) beforeArrival(*level);
    if (level) (alone ? static_cast<eng::Container&>(world().stage()) : *holder).addChild(level);
    world().frames(1);
    return level;
}

eng::DisplayObjectPtr ZL01Fixture::at(const std::string& path) {
    // A failed lookup is recorded but does not stop the test, so callers can still receive null.
    auto found = level ? harness.world().find(*level, path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing at " << path;
    return found;
}

std::shared_ptr<eng::TimelineClip> ZL01Fixture::clipAt(const std::string& path) {
    return std::dynamic_pointer_cast<eng::TimelineClip>(at(path));
}

std::size_t ZL01Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

int ZL01Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

}  // namespace test
