/*
 * Turns the steps of the level into pointer input. The lookup helpers find a tool or spot by name,
 * treat drags one onto the other, and the larger helpers chain these in the order the level opens
 * its tools, up to playToTheEnd. A lookup that finds nothing records a failure and returns null,
 * and treat then stops at its own check.
 */
#include "game/levels/ZL01/ZL01Player.h"

#include <gtest/gtest.h>

namespace test {

ZL01Player::ZL01Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL029_copy30>()> level, std::function<void(bool)> winGame)
    : _world(world), _level(std::move(level)), _winGame(std::move(winGame)) {}

// Asked for anew on each call, since the fixture builds its player before any level is loaded.
std::shared_ptr<tc::ZL029_copy30> ZL01Player::level() const {
    auto doc = _level();
    if (!doc) ADD_FAILURE() << "no level document";
    return doc;
}

namespace {
// Accepts a null container, so callers can pass on a missing level, panel or pop-up and still get
// a named failure. Only direct children are searched.
eng::DisplayObjectPtr named(const eng::ContainerPtr& in, const std::string& name, const char* where) {
    auto found = in ? in->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " in the " << where;
    return found;
}
}  // namespace

eng::DisplayObjectPtr ZL01Player::stripTool(const std::string& name) const {
    auto doc = level();
    return named(doc ? doc->strip() : nullptr, name, "strip");
}

eng::DisplayObjectPtr ZL01Player::patientPart(const std::string& name) const {
    auto doc = level();
    return named(doc ? doc->patient() : nullptr, name, "patient");
}

eng::DisplayObjectPtr ZL01Player::levelChild(const std::string& name) const {
    auto doc = level();
    return named(doc, name, "level");
}

eng::DisplayObjectPtr ZL01Player::inPanel(const std::string& path) const {
    auto doc = level();
    auto panel = doc ? doc->babyPanel() : nullptr;
    auto found = panel && panel->clip() ? _world.find(*panel->clip(), path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the baby panel at " << path;
    return found;
}

eng::DisplayObjectPtr ZL01Player::inPopup(const std::string& name) const {
    auto doc = level();
    auto popup = doc && doc->babyPanel() ? doc->babyPanel()->popup() : nullptr;
    return named(popup ? popup->clip() : nullptr, name, "pop-up");
}

void ZL01Player::treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs) {
    // A failure here leaves treat alone; the calling helper carries on with its next step.
    ASSERT_TRUE(tool && spot);
    eng::Point from = TestWorld::centreOf(*tool);
    _world.press(from.x, from.y);
    _world.frames(1);
    // A small nudge starts the drag, and the frames after it give the patient time to grow before
    // the tool is aimed.
    _world.move(from.x, from.y - 4);
    _world.frames(8);
    eng::Point p{from.x, from.y - 4};
    for (int i = 1; i <= 8; ++i) {
        // The centre is read again at each step because the spot moves while the patient grows. As
        // t runs from 1/8 to 1, the last step lands on the centre just read.
        eng::Point to = TestWorld::centreOf(*spot);
        double t = double(i) / 8;
        _world.move(p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t);
        _world.frames(1);
    }
    if (holdMs > 0) _world.advance(holdMs);
    _world.release();
    _world.frames(1);
    settle();
}

void ZL01Player::tapBadge(const eng::DisplayObjectPtr& tool) {
    ASSERT_TRUE(tool);
    _world.tap(*tool);
    _world.frames(1);
}

void ZL01Player::treatPatient() {
    treat(stripTool("tool1"), levelChild("dirty1_1"));
    auto sponge = stripTool("tool2");
    // The first tap on this tool goes to its badge, so without it the first drag below would be
    // lost.
    tapBadge(sponge);
    for (const char* spot : {"dirty2_1", "dirty2_2", "dirty2_3"}) treat(sponge, patientPart(spot));
    for (const char* spot : {"dirty3_1", "dirty3_2"}) treat(stripTool("tool3"), patientPart(spot));
    auto doc = level();
    ASSERT_TRUE(doc);
    treat(doc->detector(), levelChild("dirty4_1"));
}

void ZL01Player::treatBabyPage(int page) {
    if (page == 1) {
        treat(inPanel("toolMc/tools1/tool1"), inPanel("dirtyMc/dirty1_1"));
        treat(inPanel("toolMc/tools1/tool1"), inPanel("dirtyMc/dirty1_2"));
        tapBadge(inPanel("toolMc/tools1/tool2"));
        treat(inPanel("toolMc/tools1/tool2"), inPanel("dirtyMc/dirty2_1"), HOLD_MS);
        // The tap makes the gate ask for its game, so it must come before _winGame, which answers
        // the latest request. Only then is the tool dragged.
        _world.tap(*inPanel("toolMc/tools1/tool3"));
        _winGame(true);
        treat(inPanel("toolMc/tools1/tool3"), inPanel("dirtyMc/dirty3_1"));
    } else if (page == 2) {
        treat(inPanel("toolMc/tools2/tool4"), inPanel("dirtyMc/dirty4_1"), HOLD_MS);
        treat(inPanel("toolMc/tools2/tool5"), inPanel("dirtyMc/dirty5_1"));
        treat(inPanel("toolMc/tools2/tool6"), inPanel("dirtyMc/dirty6_1"));
    } else {
        // Any page other than 1 or 2 ends up here.
        tapBadge(inPanel("toolMc/tools3/tool7"));
        treat(inPanel("toolMc/tools3/tool7"), inPanel("dirtyMc/dirty7_1"));
        _world.tap(*inPanel("toolMc/tools3/tool8"));
        _winGame(true);
        treat(inPanel("toolMc/tools3/tool8"), inPanel("dirtyMc/dirty8_1"), HOLD_MS);
    }
}

void ZL01Player::treatPopup() {
    treat(inPopup("tool1"), inPopup("dirty1_1"), HOLD_MS);
    treat(inPopup("tool1"), inPopup("dirty1_2"), HOLD_MS);
    treat(inPopup("tool2"), inPopup("dirty2_1"), HOLD_MS);
}

void ZL01Player::playToTheEnd() {
    treatPatient();
    // The pages go in order, and the pop-up is looked up only after the third, since its helpers
    // need it to exist.
    for (int page = 1; page <= 3; ++page) treatBabyPage(page);
    treatPopup();
}

}  // namespace test
