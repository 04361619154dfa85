/*
 * Sets up the services, classes and holder a ZL04 test needs, loads the level on request and takes
 * it all down again. startLevel fills the loader and level that the lookups, counters and release
 * check work on, so it has to come before them. State that outlives a level, such as the guide,
 * the static counter and the camera roll's settings, is reset around each test to keep the tests
 * independent.
 */
#include "game/levels/ZL04/ZL04Fixture.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/device/CameraRoll.h"
#include "engine/display/MouseEvent.h"
#include "engine/media/SoundMixer.h"
#include "game/levels/common/LevelPackSupport.h"
#include "levels/ZL04/ZL04Classes.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/CureEvent.h"
#include "property/PropertyManager.h"

namespace test {

void ZL04Fixture::SetUp() {
    startLevelServices(harness);
    tc::PlayerGuide__quib_94::resetForTests();
    // A static member, which would otherwise carry its value over from the previous test.
    tc::ZL013::XuanNum = 0;
    // Photos go to the test's own folder.
    eng::CameraRoll::setFolder(harness.dataFolder() + "/Pictures");
    eng::CameraRoll::setAvailable(true);
    tc::registerZL04Classes(eng::ClassRegistry::forModule(tc::ZL04_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

// The fixture's own pointer goes first, then the holder leaves the stage with the level in it, and
// only then is the pack unloaded. The null checks cover tests that never started a level.
void ZL04Fixture::TearDown() {
    level.reset();
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::PlayerGuide__quib_94::resetForTests();
    stopLevelServices();
    eng::CameraRoll::setFolder({});
    eng::CameraRoll::setAvailable(true);
}

std::shared_ptr<tc::ZL013> ZL04Fixture::startLevel() {
    loader = loadLevelPack(world(), "ZL04.swf");
    // Content of another type makes the cast give null. Nothing is then added to the holder and
    // the caller gets the null to assert on.
    level = std::dynamic_pointer_cast<tc::ZL013>(loader->content());
    if (level) holder->addChild(level);
    world().frames(1);
    return level;
}

eng::DisplayObjectPtr ZL04Fixture::at(const std::string& path) {
    auto found = level ? harness.world().find(*level, path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing at " << path;
    return found;
}

std::shared_ptr<eng::TimelineClip> ZL04Fixture::clipAt(const std::string& path) {
    // Also null, with no failure recorded, when the object exists but is not a TimelineClip.
    return std::dynamic_pointer_cast<eng::TimelineClip>(at(path));
}

std::size_t ZL04Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    // The comparison counts as 1 or 0, so a log of a, b, a gives 2 for a.
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

int ZL04Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

tc::PropertyPtr ZL04Fixture::levelProperty(const std::string& id) {
    if (!loader || !loader->scope()) return nullptr;
    // Properties are looked up in the current scope, so the level's scope is entered until the
    // function returns.
    eng::ScopeGuard asTheLevel(loader->scope());
    return tc::PropertyManager::getProperty(id);
}

bool ZL04Fixture::takesInput(const eng::DisplayObject& obj) {
    auto c = dynamic_cast<const eng::Container*>(&obj);
    // A container must let its children take the mouse too: with mouseEnabled true but
    // mouseChildren false the answer is false. Other objects need only mouseEnabled.
    return obj.mouseEnabled() && (!c || c->mouseChildren());
}

void ZL04Fixture::expectReleased() {
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->tornDown());
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE)) << "no stage listener";
    if (level->eyes()) { EXPECT_FALSE(level->eyes()->listening()); }
    if (auto module = level->cureModule()) {
        EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
        EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_STATUS_CHANGE));
    }
    // Buttons that are null are skipped, and a failure names the button that still listens.
    for (auto& button : {level->photoButton(), level->leftButton(), level->rightButton(), level->recordIcon()})
        if (button) { EXPECT_FALSE(button->hasEventListener(eng::MouseEvent::CLICK)) << button->name(); }
    auto guide = tc::PlayerGuide__quib_94::instance();
    EXPECT_FALSE(guide->guiding());
    EXPECT_FALSE(guide->parentRaw());
    EXPECT_FALSE(levelProperty(tc::GamePlaneBase::POPUP_ID)) << "no pop-up left open";
    EXPECT_FALSE(levelProperty(tc::ZL013::RECORD_POPUP_ID));
    if (auto plane = level->game_plane()) { EXPECT_TRUE(plane->closed()); }
}

}  // namespace test
