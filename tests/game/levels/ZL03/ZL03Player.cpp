/*
 * Plays the level by looking up its parts by name, pressing, gliding and releasing a simulated
 * pointer, and advancing a manual clock until what follows is in place. Lookups start from the
 * level as it stands at that moment; one that finds nothing records a failure and returns null, at
 * which the pointer helpers stop. The steps keep no record of progress, so they must be called in
 * the level's own order. The pointer position is the one state shared between them: pressOn sets
 * it, moveTo carries it on and letGo releases there.
 */
#include "game/levels/ZL03/ZL03Player.h"

#include <gtest/gtest.h>

namespace test {

// The world is held by reference and must outlive the player. The level comes through a callback
// that is asked at each use, so the player can be built before the level has started.
ZL03Player::ZL03Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL030Copy31>()> level, std::function<void(bool)> answerGame)
    : _world(world), _level(std::move(level)), _answerGame(std::move(answerGame)) {}

// ADD_FAILURE rather than ASSERT, because gtest's fatal assertions only work in functions
// returning void. Callers get null and have to check for it.
std::shared_ptr<tc::ZL030Copy31> ZL03Player::level() const {
    auto doc = _level();
    if (!doc) ADD_FAILURE() << "no level document";
    return doc;
}

// A null root and a path that leads nowhere end alike, in one recorded failure and a null result.
// The argument "where" only serves the message.
eng::DisplayObjectPtr ZL03Player::inside(const eng::ContainerPtr& root, const std::string& path, const char* where) const {
    auto found = root ? _world.find(*root, path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the " << where << " at " << path;
    return found;
}

eng::DisplayObjectPtr ZL03Player::stripTool(const std::string& name) const {
    auto doc = level();
    return inside(doc ? doc->strip() : nullptr, name, "strip");
}
eng::DisplayObjectPtr ZL03Player::patientPart(const std::string& name) const {
    auto doc = level();
    return inside(doc ? doc->patient() : nullptr, name, "patient");
}
eng::DisplayObjectPtr ZL03Player::inAirway(const std::string& path) const {
    auto doc = level();
    return inside(doc && doc->airwayPanel() ? doc->airwayPanel()->clip() : nullptr, path, "airway panel");
}
eng::DisplayObjectPtr ZL03Player::inLungs(const std::string& path) const {
    auto doc = level();
    return inside(doc && doc->lungPanel() ? doc->lungPanel()->clip() : nullptr, path, "lung panel");
}
// Goes from level to lung panel to pop-up and stops at the first null, so a call made before the
// pop-up exists fails with a message naming the pop-up instead of dereferencing null.
eng::DisplayObjectPtr ZL03Player::inGiblets(const std::string& path) const {
    auto doc = level();
    auto popup = doc && doc->lungPanel() ? doc->lungPanel()->popup() : nullptr;
    return inside(popup ? popup->clip() : nullptr, path, "giblets pop-up");
}
eng::DisplayObjectPtr ZL03Player::inWith(const std::string& path) const {
    auto doc = level();
    return inside(doc && doc->withPanel() ? doc->withPanel()->clip() : nullptr, path, "clearing panel");
}
eng::DisplayObjectPtr ZL03Player::inMonsters(const std::string& path) const {
    auto doc = level();
    auto popup = doc && doc->withPanel() ? doc->withPanel()->popup() : nullptr;
    return inside(popup ? popup->clip() : nullptr, path, "monster pop-up");
}

void ZL03Player::tap(const eng::DisplayObjectPtr& obj) {
    ASSERT_TRUE(obj);
    _world.tap(*obj);
    _world.frames(1);
}

// Leaves the pointer pressed and its position in _pointer, from which moveTo and letGo carry on.
void ZL03Player::pressOn(const eng::DisplayObjectPtr& tool) {
    ASSERT_TRUE(tool);
    _pointer = TestWorld::centreOf(*tool);
    _world.press(_pointer.x, _pointer.y);
    _world.frames(1);
    // A small first move while pressed, for instance from (100, 50) to (100, 46), so the tool has
    // already had a drag movement before the glide begins.
    _pointer.y -= 4;
    _world.move(_pointer.x, _pointer.y);
    _world.frames(2);
}

// Glides in eight equal parts with a frame after each, so the level sees the pointer on its way
// and not just at the end. From x = 0 to a target at x = 80 the stops are 10, 20 and so on up to
// 80.
void ZL03Player::moveTo(const eng::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    eng::Point from = _pointer;
    for (int i = 1; i <= 8; ++i) {
        // Read anew at each part, since the target may move while the frames run. The last part
        // has t = 1 and so lands on the centre as it is then.
        eng::Point to = TestWorld::centreOf(*target);
        double t = double(i) / 8;
        _pointer = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        _world.move(_pointer.x, _pointer.y);
        _world.frames(1);
    }
    _world.frames(2);
}

void ZL03Player::letGo() {
    _world.release(_pointer.x, _pointer.y);
    _world.frames(1);
}

// The assertions in pressOn and moveTo leave only those helpers. With a missing tool the remaining
// moves and the release still run, and the test carries the recorded failure.
void ZL03Player::dragThrough(const eng::DisplayObjectPtr& tool, const std::vector<eng::DisplayObjectPtr>& over, bool release) {
    pressOn(tool);
    for (const auto& target : over) moveTo(target);
    if (release) letGo();
}

void ZL03Player::treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs) {
    // Not released by the drag, so that the hold time passes with the tool still pressed on the
    // spot.
    dragThrough(tool, {spot}, false);
    if (holdMs > 0) _world.advance(holdMs);
    _world.release();
    _world.frames(1);
    settle();
}

void ZL03Player::greetTheDoctor() {
    // The OK button is tapped only after the doctor has had time to slide in.
    settle(DOCTOR_ARRIVES_MS);
    auto doc = level();
    ASSERT_TRUE(doc);
    tap(_world.find(*doc->doctor(), "dialogBox/okBtn"));
    settle(DOCTOR_LEAVES_MS);
}

// The taps add up: alternative 1 is dragged at once, 2 gets one tap first, and 3 gets two, one for
// its badge and then the one it shares with 2.
void ZL03Player::coolTheForehead(int alternative) {
    auto tool = stripTool("elseTool_" + std::to_string(alternative));
    if (alternative == 3) tap(tool);  // the badge
    if (alternative > 1) tap(tool);
    treat(tool, patientPart("dirty1_1"));
    settle(STEP_ENDS_MS);
}

// Two spots for "tool2", each with its own press and release, then "tool3", whose badge must be
// tapped away before it is dragged. The last wait lets the airway panel slide in.
void ZL03Player::toTheAirway() {
    for (const char* spot : {"dirty2_1", "dirty2_2"}) treat(stripTool("tool2"), patientPart(spot));
    settle(NEXT_TOOL_MS);
    tap(stripTool("tool3"));  // the badge
    treat(stripTool("tool3"), patientPart("dirty3_1"));
    settle(PANEL_SLIDES_MS);
}

void ZL03Player::clearTheAirway() {
    for (const char* spot : {"BoxMc/dirtyMc/dirty1_3", "BoxMc/dirtyMc/dirty1_2", "BoxMc/dirtyMc/dirty1_1"})
        treat(inAirway("tool1"), inAirway(spot));
    settle(STEP_ENDS_MS);
}

void ZL03Player::toTheLungs() {
    treat(stripTool("tool4"), patientPart("dirty4_1"));
    settle(NEXT_TOOL_MS);
    tap(stripTool("tool5"));  // the badge
    treat(stripTool("tool5"), patientPart("dirty5_1"));
    settle(NEXT_TOOL_MS);
    treat(stripTool("tool6"), patientPart("dirty6_1"));
    settle(PANEL_SLIDES_MS);
}

// The same ladder of taps as in coolTheForehead. There is no wait beyond the one in treat, after
// which the giblets pop-up can be reached.
void ZL03Player::findTheLump(int alternative) {
    auto tool = inLungs("toolMc/elseTool_" + std::to_string(alternative));
    if (alternative == 3) tap(tool);
    if (alternative > 1) tap(tool);
    treat(tool, inLungs("dirtyMc/dirty1_1"));
}

void ZL03Player::clearTheGiblets() {
    for (const char* spot : {"dirtyMc/dirty1_3", "dirtyMc/dirty1_1", "dirtyMc/dirty1_2"}) treat(inGiblets("tool1"), inGiblets(spot));
    settle(TREATED_MS);
}

void ZL03Player::clearTheDust() {
    treat(inLungs("toolMc/tool2"), inLungs("dirtyMc/dirty2_1"));
    settle(PANEL_SETTLES_MS);
}

// A single press carries the tweezers through all four rounds. Each round takes the first bit
// still visible to the bin: once dx9_1 is hidden, the next round goes on to dx9_2. A round that
// finds none visible does nothing.
void ZL03Player::clampTheBits() {
    pressOn(inWith("toolMc/tool9"));
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= 4; ++i) {
            auto piece = inWith("dirtyMc/dx9_" + std::to_string(i));
            // A missing bit has already been recorded as a failure by inWith; only hidden ones are
            // passed over silently.
            if (!piece || !piece->visible()) continue;
            moveTo(piece);
            // The bin slides in only once a bit is held, so its hit area is looked up after this
            // wait.
            _world.advance(BIN_SLIDES_IN_MS);
            moveTo(inWith("LjBox/hitMc"));
            break;
        }
    }
    letGo();
    settle(STEP_ENDS_MS);
}

// After a lost game it returns straight away, with no drag and no settling, so the caller sees the
// level just as the answer left it and must advance the clock itself if it needs to.
void ZL03Player::vacuumTheBits(bool winFirst) {
    tap(inWith("toolMc/tool14"));
    _answerGame(winFirst);
    if (!winFirst) return;
    treat(inWith("toolMc/tool14"), inWith("dirtyMc/dirty14_1"));
    settle(STEP_ENDS_MS);
}

void ZL03Player::spongeAndCream() {
    tap(inWith("toolMc/tool10"));  // the badge
    treat(inWith("toolMc/tool10"), inWith("dirtyMc/dirty10_1"));
    settle(TREATED_MS);
    treat(inWith("toolMc/tool11"), inWith("dirtyMc/dirty11_1"));
    settle(TREATED_MS);
}

void ZL03Player::spongeCreamAndLamp() {
    spongeAndCream();
    shineTheLamp();
    settle(PANEL_SETTLES_MS);
}

void ZL03Player::shineTheLamp() {
    dragThrough(inWith("toolMc/tool12"), {inWith("dirtyMc/dirty12_1")});
    // A few frames instead of a full settle, so a test can look at the pop-up while it opens.
    // spongeCreamAndLamp adds the longer wait.
    _world.frames(20);
}

// Each tool passes over its four monsters in one drag, without letting go between them. The
// targets are all looked up before the press, because the argument list is built first, but moveTo
// follows their centres if they move.
void ZL03Player::beatTheMonsters() {
    tap(inMonsters("tool1"));  // the badge
    dragThrough(inMonsters("tool1"), {inMonsters("dirtyMc/dirty1_1$1"), inMonsters("dirtyMc/dirty1_2$1"),
                                      inMonsters("dirtyMc/dirty1_3$1"), inMonsters("dirtyMc/dirty1_4$1")});
    settle(NEXT_TOOL_MS);
    dragThrough(inMonsters("tool2"), {inMonsters("dirtyMc/dirty2_1$1"), inMonsters("dirtyMc/dirty2_2$1"),
                                      inMonsters("dirtyMc/dirty2_3$1"), inMonsters("dirtyMc/dirty2_4$1")});
    settle(STEP_ENDS_MS);
}

void ZL03Player::sprayTheGerms() {
    dragThrough(inWith("toolMc/tool13"), {inWith("dirtyMc/dirty13_1"), inWith("dirtyMc/dirty13_2"), inWith("dirtyMc/dirty13_3")});
    settle(PANEL_SETTLES_MS);
}

// The other road to the end, in place of sprayTheGerms: the tool is dragged only after its
// mini-game has been answered as won.
void ZL03Player::singTheGerms() {
    tap(inWith("toolMc/tool15"));
    _answerGame(true);
    treat(inWith("toolMc/tool15"), inWith("dirtyMc/dirty15_1"));
    settle(PANEL_SETTLES_MS);
}

void ZL03Player::reachTheLungs(int forehead) {
    greetTheDoctor();
    coolTheForehead(forehead);
    toTheAirway();
    clearTheAirway();
    toTheLungs();
}

void ZL03Player::reachTheClearing(int forehead, int lump) {
    reachTheLungs(forehead);
    findTheLump(lump);
    clearTheGiblets();
    clearTheDust();
}

// Returns before the level has reported. A test that wants the completion has to advance the clock
// further.
void ZL03Player::playToTheEnd() {
    reachTheClearing();
    clampTheBits();
    spongeCreamAndLamp();
    beatTheMonsters();
    sprayTheGerms();
}

}  // namespace test
