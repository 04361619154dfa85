/*
 * Plays the ear level from the doctor's intro to the spray by pressing, moving and releasing the
 * world's pointer, and advances the world's clock between actions. The lookups resolve objects by
 * name at the moment of use and record a test failure when nothing is found. The step methods hand
 * those objects to treat(), tapBadge() or pressLauncher(), while tweezers() and spray() drag by
 * themselves. Steps share no state except the world and the level, so each relies on the previous
 * one having left the game where it starts. playToTheEnd() and playUpTo() chain them in that
 * order.
 */
#include "game/levels/ZL05/ZL05Player.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"

namespace test {

// The level comes through a callable that is asked again at each lookup, so a player can be built
// before its level exists. The world is held by reference and must outlive the player.
ZL05Player::ZL05Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL032_ears>()> level)
    : _world(world), _level(std::move(level)) {}

// ADD_FAILURE marks the test as failed without leaving the function, so null still reaches the
// caller. The lookups below pass that null on, and one missing level can therefore record several
// failures in a row.
std::shared_ptr<tc::ZL032_ears> ZL05Player::level() const {
    auto doc = _level();
    if (!doc) ADD_FAILURE() << "no level document";
    return doc;
}

std::shared_ptr<tc::ZL032_ears_EarsModular> ZL05Player::ears() const {
    auto doc = level();
    auto scene = doc ? doc->earsModular() : nullptr;
    if (!scene) ADD_FAILURE() << "no ear scene";
    return scene;
}

eng::DisplayObjectPtr ZL05Player::trayTool(const std::string& name) const {
    auto scene = ears();
    auto found = scene ? scene->tray()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " in the ear tray";
    return found;
}

std::shared_ptr<tc::ToolItem> ZL05Player::cure(const std::string& name) const {
    auto scene = ears();
    auto tool = scene ? scene->cureModule()->getToolItemByName(name) : nullptr;
    if (!tool) ADD_FAILURE() << "no tool " << name << " in the ear scene's treatment";
    return tool;
}

eng::DisplayObjectPtr ZL05Player::earSpot(const std::string& name) const {
    auto scene = ears();
    auto found = scene ? scene->earsMc()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " on the ear";
    return found;
}

eng::DisplayObjectPtr ZL05Player::in(const eng::ContainerPtr& panel, const std::string& path) const {
    auto found = panel ? _world.find(*panel, path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the panel at " << path;
    return found;
}

namespace {
// Where the tool treats: its framework hit area, the spray's hit area, else its middle.
eng::Point treatingEnd(const eng::DisplayObject& tool) {
    if (auto c = dynamic_cast<const eng::Container*>(&tool)) {
        for (const char* name : {"hit_mc", "hitMc"})
            if (auto hit = c->getChildByName(name)) return TestWorld::centreOf(*hit);
    }
    return TestWorld::centreOf(tool);
}
}  // namespace

// The pointer grips the tool's centre, yet its treating end must land on the spot, so the goal is
// shifted by the distance between the two. With the centre at (100, 100), the end at (110, 80) and
// the spot at (300, 200), the pointer goes to (290, 220). A null tool or spot fails the test and
// ends this call only; the calling step carries on.
void ZL05Player::treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs, bool letGo) {
    ASSERT_TRUE(tool && spot);
    eng::Point from = TestWorld::centreOf(*tool);
    eng::Point end = treatingEnd(*tool);
    eng::Point target = spot->localToGlobal({0, 0});
    eng::Point to{target.x + from.x - end.x, target.y + from.y - end.y};
    _world.press(from.x, from.y);
    _world.frames(1);
    // Eight moves with a frame after each let the game see the tool on its way instead of one
    // jump. At i = 8, t is exactly 1, so the last move lands on the goal.
    for (int i = 1; i <= 8; ++i) {
        double t = double(i) / 8;
        _world.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        _world.frames(1);
    }
    if (holdMs > 0) _world.advance(holdMs);
    // With letGo false the pointer stays down and nothing settles, so the caller must release it.
    // This lets a test look at the frames right after the release.
    if (!letGo) return;
    _world.release();
    _world.frames(1);
    settle();
}

void ZL05Player::tapBadge(const eng::DisplayObjectPtr& tool) {
    ASSERT_TRUE(tool);
    _world.tap(*tool);
    _world.frames(1);
}

void ZL05Player::intro() {
    settle(DOCTOR_STANDS_MS);
    auto doc = level();
    ASSERT_TRUE(doc && doc->doctor());
    auto ok = _world.find(*doc->doctor(), "dialogBox/okBtn");
    ASSERT_TRUE(ok);
    _world.tap(*ok);
    settle(TRAY_RISES_MS);
}

void ZL05Player::bodyScene() {
    auto doc = level();
    ASSERT_TRUE(doc);
    auto towel = doc->tray()->getChildByName("tool1");
    // One towel serves all three spots, so it is looked up once. Each spot gets 300 ms of holding,
    // then treat()'s own settling before the towel is lifted again.
    for (const char* spot : {"dirty1_1", "dirty1_2", "dirty1_3"}) treat(towel, doc->body()->getChildByName(spot), 300);
    settle(EAR_SCENE_IN_MS);
}

void ZL05Player::revealEar() {
    auto scene = ears();
    ASSERT_TRUE(scene && scene->magnifier());
    auto magnifier = scene->magnifier();
    // The loop gives up after 120 frames, so a magnifier that never reaches its last frame cannot
    // hang the test; the tap then comes anyway.
    for (int i = 0; i < 120 && magnifier->currentFrame() < magnifier->totalFrames(); ++i) _world.frames(1);
    _world.tap(*magnifier);
    settle(EAR_TRAY_RISES_MS);
}

void ZL05Player::tool2() {
    for (const char* spot : {"dirty2_1", "dirty2_2"}) treat(trayTool("tool2"), earSpot(spot), HOLD_MS);
}

// Unlike treat(), this brings the tool's centre, not its hit area, onto the spot. The wait at the
// end leaves the wound pop-up open, which failWoundPopup() and winWoundPopup() rely on.
void ZL05Player::tweezers() {
    auto tool = trayTool("tool3_1");
    ASSERT_TRUE(tool);
    eng::Point from = TestWorld::centreOf(*tool);
    eng::Point to = earSpot("dirty3_1")->localToGlobal({0, 0});
    _world.press(from.x, from.y);
    _world.frames(1);
    for (int i = 1; i <= 8; ++i) {
        double t = double(i) / 8;
        _world.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        _world.frames(1);
    }
    _world.release();
    settle(WOUND_OPENS_MS);
}

void ZL05Player::failWoundPopup() {
    // The close button ignores taps until the tool has dropped in, 2100 ms after the pop-up opens.
    // The 1500 ms here add to the 1500 ms tweezers() has already waited.
    settle(WOUND_TOOL_IN_MS);
    auto panel = ears()->woundPanel();
    ASSERT_TRUE(panel);
    _world.tap(*panel->closeBtn());
    settle(POPUP_MOVES_MS);
}

void ZL05Player::winWoundPopup() {
    settle(WOUND_TOOL_IN_MS);
    auto popup = ears()->woundPanel();
    ASSERT_TRUE(popup);
    auto panel = popup->panel();
    for (const char* spot : {"dirtys/dirty1_1", "dirtys/dirty1_2"}) {
        treat(in(panel, "tool1"), in(panel, spot));
        settle(WOUND_SPOT_MS);
    }
    settle(WOUND_SUCCESS_MS);
}

void ZL05Player::tool4() {
    settle(NEXT_TOOL_MS);
    for (const char* spot : {"dirty4_1", "dirty4_2"}) treat(trayTool("tool4"), earSpot(spot));
}

void ZL05Player::tool5AndEarwax() {
    settle(NEXT_TOOL_MS);
    // The badge on tool5 takes the first press, so without this tap the drag that follows would
    // not lift the tool. Its touch on the spot then opens the earwax panel, which has a tool1 and
    // tool2 of its own.
    tapBadge(trayTool("tool5"));
    treat(trayTool("tool5"), earSpot("dirty5_1"));
    auto earwax = ears()->earwaxPanel();
    ASSERT_TRUE(earwax);
    auto panel = earwax->panel();
    treat(in(panel, "tool1"), in(panel, "dirty1_1"));
    treat(in(panel, "tool1"), in(panel, "dirty1_2"));
    treat(in(panel, "tool2"), in(panel, "dirty2_1"));
    settle(EARWAX_DONE_MS);
}

void ZL05Player::pressLauncher(const std::string& name) {
    auto launcher = trayTool(name);
    ASSERT_TRUE(launcher);
    _world.press(*launcher);
    _world.release();
    settle(POPUP_MOVES_MS);
}

void ZL05Player::connection() {
    settle(NEXT_TOOL_MS);
    pressLauncher("game6");
    auto popup = ears()->connectionPanel();
    ASSERT_TRUE(popup);
    treat(in(popup->panel(), "dirtyTool/tool1"), in(popup->panel(), "dirtyTool/dirty1_1"));
    settle(CONNECTION_DONE_MS);
}

void ZL05Player::tapThroughTools() {
    // Only the first tool needs this wait: treat() ends with 1500 ms of settling, longer than the
    // 1000 ms the tray takes to bring the next tool.
    settle(NEXT_TOOL_MS);
    treat(trayTool("tool6"), earSpot("dirty6_1"));
    tapBadge(trayTool("tool7"));
    treat(trayTool("tool7"), earSpot("dirty7_1"));
    treat(trayTool("tool8"), earSpot("dirty8_1"));
}

void ZL05Player::assemblyGun() {
    settle(NEXT_TOOL_MS);
    pressLauncher("game9");
    auto popup = ears()->assemblyGunPanel();
    ASSERT_TRUE(popup);
    auto panel = popup->panel();
    treat(in(panel, "tools/tool1"), in(panel, "dirtys/dirty1_1"));
    // The badge must go first here too: a drag of tool2 before this tap leaves dirty2_1 unfilled.
    tapBadge(in(panel, "tools/tool2"));
    treat(in(panel, "tools/tool2"), in(panel, "dirtys/dirty2_1"));
    treat(in(panel, "tools/tool3"), in(panel, "dirtys/dirty3_1"));
    settle(GUN_DONE_MS);
}

void ZL05Player::tool9() {
    settle(NEXT_TOOL_MS);
    for (const char* spot : {"dirty9_1", "dirty9_2"}) treat(trayTool("tool9"), earSpot(spot));
}

void ZL05Player::spray(double holdMs) {
    settle(NEXT_TOOL_MS);
    auto spray = trayTool("tool10");
    ASSERT_TRUE(spray);
    eng::Point from = TestWorld::centreOf(*spray);
    _world.press(from.x, from.y);
    // The frame after the press lets the spray jump to the pointer before its treating end is
    // measured. treat() measures before the press, which would give a wrong offset here.
    _world.frames(1);
    // The spray hangs on the pointer by its origin: aim its water at the spot.
    eng::Point end = treatingEnd(*spray);
    eng::Point target = earSpot("dirty10_1")->localToGlobal({0, 0});
    eng::Point to{target.x + from.x - end.x, target.y + from.y - end.y};
    for (int i = 1; i <= 8; ++i) {
        double t = double(i) / 8;
        _world.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        _world.frames(1);
    }
    _world.advance(holdMs);
    _world.release();
    // No settling follows, so the caller decides how much of the ending to wait for;
    // SPRAY_TO_REPORT_MS covers the way to the level's report.
    _world.frames(1);
}

void ZL05Player::earScene() {
    revealEar();
    tool2();
    tweezers();
    failWoundPopup();
    // The failed pop-up leaves the tweezers' step undone, so the same touch is needed again to
    // reopen it.
    tweezers();
    winWoundPopup();
    tool4();
    tool5AndEarwax();
    connection();
    tapThroughTools();
    assemblyGun();
    tool9();
    spray();
}

void ZL05Player::playToTheEnd() {
    intro();
    bodyScene();
    earScene();
}

// Starts at the intro on each call, so it needs a fresh level. The order of this list decides what
// is played, not the enum's values. Step::Wound, for example, plays the five steps from the intro
// to the tweezers and stops with the wound pop-up open; Step::Intro plays nothing.
void ZL05Player::playUpTo(Step step) {
    const std::vector<std::pair<Step, std::function<void()>>> road = {
        {Step::Intro, [this] { intro(); }},           {Step::Body, [this] { bodyScene(); }},
        {Step::Ear, [this] { revealEar(); }},         {Step::Tool2, [this] { tool2(); }},
        {Step::Tweezers, [this] { tweezers(); }},     {Step::Wound, [this] { winWoundPopup(); }},
        {Step::Tool4, [this] { tool4(); }},           {Step::Earwax, [this] { tool5AndEarwax(); }},
        {Step::Connection, [this] { connection(); }}, {Step::TapThrough, [this] { tapThroughTools(); }},
        {Step::AssemblyGun, [this] { assemblyGun(); }}, {Step::Tool9, [this] { tool9(); }},
        {Step::Spray, [this] { spray(); }},
    };
    // The check comes before the play, so the given step itself is not played. A failed assertion
    // inside a step does not stop the ones after it.
    for (const auto& [at, play] : road) {
        if (at == step) return;
        play();
    }
}

}  // namespace test
