/*
 * Plays level ZL06 through pointer input and world time, and sets up and clears the surroundings
 * it runs in. The player finds clips by name when asked, and its larger moves are built from one
 * gesture, treat, with fixed waits between. The moves have to run in the level's order, since
 * later tools and panels are opened by earlier ones. The fixture prepares services and shared
 * state, loads the pack, counts sounds and reports, and can check that a finished level has let go
 * of the stage.
 */
#include "game/levels/ZL06/ZL06Fixture.h"

#include "game/levels/common/LevelPackSupport.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/display/MouseEvent.h"
#include "engine/media/SoundMixer.h"
#include "levels/ZL06/ZL06Classes.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOver.h"
#include "levels/kit/RecordToolOvers.h"
#include "property/PropertyManager.h"

namespace test {

ZL06Player::ZL06Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL004>()> level)
    : _world(world), _level(std::move(level)) {}

// Asked again on each call, because the fixture builds its player before a level is loaded. A
// missing level is recorded as a failure but does not stop the caller, which then works with null.
std::shared_ptr<tc::ZL004> ZL06Player::level() const {
    auto doc = _level();
    if (!doc) ADD_FAILURE() << "no level document";
    return doc;
}

// Looks among the direct children of the shelf. A miss records a failure and returns null, which
// treat and tapBadge then stop on.
eng::DisplayObjectPtr ZL06Player::tool(const std::string& name) const {
    auto doc = level();
    auto found = doc && doc->toolMc() ? doc->toolMc()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " on the shelf";
    return found;
}

eng::DisplayObjectPtr ZL06Player::spot(const std::string& name) const {
    auto doc = level();
    auto found = doc && doc->actorMc() ? doc->actorMc()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " on the cat";
    return found;
}

// The path may go through nested clips, as in "tools/tool13", and starts at the panel's own clip,
// so it finds nothing until the panel has been opened.
eng::DisplayObjectPtr ZL06Player::inBonePanel(const std::string& path) const {
    auto doc = level();
    auto panel = doc ? doc->bonePanel() : nullptr;
    auto found = panel && panel->bonePanel() ? _world.find(*panel->bonePanel(), path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the bone panel at " << path;
    return found;
}

eng::DisplayObjectPtr ZL06Player::inJuicer(const std::string& path) const {
    auto doc = level();
    auto juicer = doc ? doc->juicer() : nullptr;
    auto found = juicer && juicer->juicerMc() ? _world.find(*juicer->juicerMc(), path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the juicer at " << path;
    return found;
}

void ZL06Player::treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot) {
    // A failed ASSERT leaves this function alone; the play that called it goes on with its next
    // step.
    ASSERT_TRUE(tool && spot);
    eng::Point from = TestWorld::centreOf(*tool);
    _world.press(from.x, from.y);
    _world.frames(1);
    _world.move(from.x + 4, from.y);
    // The cat grows while some tools are lifted; the spot is followed where it then is.
    _world.advance(CAT_GROWN_MS);
    // The glide starts where the lift left the pointer, four pixels right of the tool's centre.
    eng::Point p{from.x + 4, from.y};
    for (int i = 1; i <= 8; ++i) {
        // The target is measured anew at each step because the spot can move with the cat. With a
        // start at x 100 and a spot resting at 180, the steps go to 110, 120 and so on; the eighth
        // has t = 1 and lands on the spot's centre.
        eng::Point to = TestWorld::centreOf(*spot);
        double t = double(i) / 8;
        _world.move(p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t);
        _world.frames(1);
    }
    _world.release();
    _world.frames(1);
    settle();
}

void ZL06Player::tapBadge(const std::string& toolName) {
    auto t = tool(toolName);
    ASSERT_TRUE(t);
    _world.tap(*t);
    _world.frames(1);
}

void ZL06Player::answerDoctor() {
    auto doc = level();
    ASSERT_TRUE(doc);
    // At most 200 looks of 50 ms, ten seconds in all. The doctor is fetched again at each look,
    // since it may not exist yet when the wait begins.
    for (int i = 0; i < 200 && !(doc->doctor() && doc->doctor()->waitingForOk()); ++i) _world.advance(POLL_MS);
    ASSERT_TRUE(doc->doctor() && doc->doctor()->waitingForOk()) << "the doctor did not come";
    _world.tap(*doc->doctor()->okBtn());
    settle(SHELF_IN_MS);
}

// Any number but 1 plays page 2. The order matters: tool3 starts out locked and follows tool1 and
// tool2, and tool8 follows tool7, which uncovers its spot. Tools 4 and 7 need their badge tapped
// before they can be lifted.
void ZL06Player::treatPage(int page) {
    if (page == 1) {
        for (const char* s : {"dirty1_1", "dirty1_2"}) treat(tool("tool1"), spot(s));
        for (const char* s : {"dirty2_1", "dirty2_2"}) treat(tool("tool2"), spot(s));
        treat(tool("tool3"), spot("dirty3_1"));
        tapBadge("tool4");
        treat(tool("tool4"), spot("dirty4_1"));
    } else {
        treat(tool("tool5"), spot("dirty5_1"));
        for (const char* s : {"dirty6_1", "dirty6_2"}) treat(tool("tool6"), spot(s));
        tapBadge("tool7");
        treat(tool("tool7"), spot("dirty7_1"));
        treat(tool("tool8"), spot("dirty8_1"));
    }
}

void ZL06Player::treatUpToTheBonePanel() {
    treat(tool("tool9"), spot("dirty9_1"));
    tapBadge("tool10");
    treat(tool("tool10"), spot("dirty10_1"));
    settle(X_RAY_DONE_MS);
}

void ZL06Player::treatBonePanel() {
    // The panel drops in after a second and takes input once it is down.
    settle(BONE_PANEL_DOWN_MS);
    // The setter goes first, because the glue's spot stays hidden until the bone is set.
    treat(inBonePanel("tools/tool13"), inBonePanel("dirtys/dirty13_1"));
    treat(inBonePanel("tools/tool14"), inBonePanel("dirtys/dirty14_1"));
    settle(BONE_PANEL_GONE_MS);
}

void ZL06Player::makeJuice() {
    auto doc = level();
    ASSERT_TRUE(doc);
    auto launcher = doc->toolMc()->getChildByName(tc::ZL004::LAUNCHER);
    ASSERT_TRUE(launcher);
    _world.tap(*launcher);
    settle(JUICER_IN_MS);
    auto juicer = doc->juicer();
    ASSERT_TRUE(juicer);
    // Loops over a copy of the drawn numbers, so the list stays fixed while the fruits go in.
    // Fruit 5, for example, is "tools/tool5" and belongs on "dirtys/dirty5_1".
    for (int n : std::vector<int>(juicer->itemArr()))
        treat(inJuicer("tools/tool" + std::to_string(n)), inJuicer("dirtys/dirty" + std::to_string(n) + "_1"));
    // The wait is worked out in whole numbers: 119 * 1000 / 30 gives 3966, and 1500 more makes
    // 5466 ms.
    settle(JUICE_MADE_MS);
}

// The doctor is answered three times: after the intro, after page 1 and after page 2.
void ZL06Player::reachPage3() {
    answerDoctor();
    treatPage(1);
    answerDoctor();
    treatPage(2);
    answerDoctor();
}

// The bone panel frees tool11 and the juice frees tool12, so neither can be moved forward.
void ZL06Player::playToTheEnd() {
    reachPage3();
    treatUpToTheBonePanel();
    treatBonePanel();
    treat(tool("tool11"), spot("dirty11_1"));
    makeJuice();
    treat(tool("tool12"), spot("dirty12_1"));
}

// The guide and the tool record are static and outlive a test, so they are reset before a level
// can read them. The classes are registered before startLevel loads the pack.
void ZL06Fixture::SetUp() {
    startLevelServices(harness);
    tc::ZL004PlayerGuide::resetForTests();
    tc::RecordToolOver::resetForTests();
    tc::ZL004RecordToolOver::ToolOverFalse();
    tc::registerZL06Classes(eng::ClassRegistry::forModule(tc::ZL06_MODULE));
    holder = std::make_shared<LevelHolder>();
    world().stage().addChild(holder);
}

// The level reference goes before the loader unloads the pack, and the services stop last. The
// checks on holder and loader cover a test that ended before making them.
void ZL06Fixture::TearDown() {
    level.reset();
    if (holder) holder->removeFromParent();
    if (loader) loader->unload();
    loader.reset();
    holder.reset();
    tc::ZL004PlayerGuide::resetForTests();
    tc::ZL004RecordToolOver::ToolOverFalse();
    stopLevelServices();
}

// Content of another type makes the cast give null; nothing is then put on the holder and the
// caller gets null to assert on.
std::shared_ptr<tc::ZL004> ZL06Fixture::startLevel() {
    loader = loadLevelPack(world(), "ZL06.swf");
    level = std::dynamic_pointer_cast<tc::ZL004>(loader->content());
    if (level) holder->addChild(level);
    world().frames(1);
    return level;
}

// Counts matches in the whole play log, so a test interested in one step takes the count before it
// and compares.
std::size_t ZL06Fixture::plays(const std::string& soundName) const {
    std::size_t n = 0;
    for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
    return n;
}

int ZL06Fixture::heard(const std::string& report) const {
    int n = 0;
    for (const auto& r : holder->reports) n += r == report;
    return n;
}

// Reads the level after it has ended, which works because the fixture still holds a reference to
// it.
void ZL06Fixture::expectReleased() {
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->tornDown());
    auto& stage = world().stage();
    for (const char* type : {eng::MouseEvent::MOUSE_MOVE, eng::MouseEvent::MOUSE_UP})
        EXPECT_FALSE(stage.hasEventListener(type)) << "the stage still listens for " << type;
    if (level->eyes()) { EXPECT_FALSE(level->eyes()->listening()); }
    if (auto module = level->cureModule()) {
        EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
        EXPECT_FALSE(module->hasEventListener(tc::CureEvent::MODULE_ALL_DIRTY_CLEANED));
        EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_STATUS_CHANGE));
    }
    EXPECT_FALSE(tc::ZL004PlayerGuide::instance()->guiding());
    if (level->juicer()) { EXPECT_FALSE(level->juicer()->open()) << "the juicer is still up"; }
    // The mask is converted to ContainerPtr so that the braced list has a single element type.
    for (const auto& obj : {level->actorMc(), level->toolMc(), eng::ContainerPtr(level->oxygen())})
        if (obj) { EXPECT_FALSE(eng::TweenManager::instance().isTweening(obj.get())) << obj->name() << " still moves"; }
    EXPECT_TRUE(tc::ZL004RecordToolOver::toolOverArr.empty());
}

}  // namespace test
