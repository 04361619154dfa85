/*
 * Turns the steps of the level into presses, moves and releases on the test world, with waits on
 * its manual clock in between. Parts are looked up by name or path in the running level at the
 * time of use; a part that is not found adds a test failure and comes back as null. useTool()
 * turns to the tool's page and drags it over its spots, and a pop-up or chart that this opens
 * stays up for the matching play method. playToTheEnd() shows the order to keep, since a play
 * method expects its own scene to be open already.
 */
#include "game/levels/ZL04/ZL04Player.h"

#include <gtest/gtest.h>

#include "levels/ZL04/ColourBlind.h"
#include "levels/ZL04/Optometry_013.h"
#include "levels/ZL04/VisionChartGame.h"
#include "levels/kit/GuideHands.h"

namespace test {

namespace {
// The spots of each tool, in the order a child takes them.
const std::vector<std::vector<std::string>> SPOTS = {
    {"dirty1_1"}, {"dirty2_1"}, {"dirty3_1", "dirty3_2"}, {"dirty4_1", "dirty4_2"}, {"dirty5_1", "dirty5_2"}, {"dirty6_1"},
    {"dirty7_1"}, {"dirty8_1"}, {"dirty9_1"},           {"dirty10_1"},            {"dirty11_1"},
};
// Tool 4 is kept down on its spots for HOLD_MS; the others are let go on arrival.
bool holds(int k) { return k == 4; }
bool hasBadge(int k) { return k == 6 || k == 8; }
}  // namespace

ZL04Player::ZL04Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL013>()> level) : _world(world), _level(std::move(level)) {}

// The level is fetched through the function on every call and not kept, because a test may tear
// its level down and start another while this player lives on.
std::shared_ptr<tc::ZL013> ZL04Player::level() const {
    auto doc = _level();
    if (!doc) ADD_FAILURE() << "no level document";
    return doc;
}

eng::DisplayObjectPtr ZL04Player::stripTool(const std::string& name) const {
    auto doc = level();
    auto found = doc ? doc->tools()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " on the strip";
    return found;
}

eng::DisplayObjectPtr ZL04Player::patientPart(const std::string& name) const {
    auto doc = level();
    auto found = doc ? doc->patient()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name << " on the patient";
    return found;
}

// Searches the pop-up that the level has up now, so the same path can mean another object once a
// different pop-up opens. No pop-up, or one without a clip, also ends in the failure and null.
eng::DisplayObjectPtr ZL04Player::inPlane(const std::string& path) const {
    auto doc = level();
    auto plane = doc ? doc->game_plane() : nullptr;
    auto found = plane && plane->clip() ? _world.find(*plane->clip(), path) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the pop-up at " << path;
    return found;
}

eng::DisplayObjectPtr ZL04Player::inChart(const std::string& name) const {
    auto doc = level();
    auto found = doc ? doc->visionChart()->baby()->getChildByName(name) : nullptr;
    if (!found) ADD_FAILURE() << "nothing in the vision chart named " << name;
    return found;
}

// The start point is read once, but the spot's centre is read again at each of the eight steps,
// because the spot can move under the drag. Step 4 puts the pointer halfway to where the spot is
// at that moment, and step 8 puts it on the spot.
void ZL04Player::treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs) {
    ASSERT_TRUE(tool && spot);
    eng::Point from = TestWorld::centreOf(*tool);
    _world.press(from.x, from.y);
    _world.frames(1);
    for (int i = 1; i <= 8; ++i) {
        eng::Point to = TestWorld::centreOf(*spot);
        double t = double(i) / 8;
        _world.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        _world.frames(1);
    }
    // The clock runs while the pointer is still down, so the tool works on the spot before it is
    // let go.
    if (holdMs > 0) _world.advance(holdMs);
    _world.release();
    _world.frames(1);
    settle();
}

// Unlike treat(), this heads for a fixed point and waits only one frame after the release, so the
// caller adds the wait that suits the drop.
void ZL04Player::dragTo(const eng::DisplayObjectPtr& obj, eng::Point to) {
    ASSERT_TRUE(obj);
    eng::Point from = TestWorld::centreOf(*obj);
    _world.press(from.x, from.y);
    _world.frames(1);
    for (int i = 1; i <= 8; ++i) {
        _world.move(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        _world.frames(1);
    }
    _world.release();
    _world.frames(1);
}

void ZL04Player::toPage(int page) {
    auto doc = level();
    ASSERT_TRUE(doc);
    for (int turns = 0; turns < 6; ++turns) {
        // The strip is four pages wide and moves left as pages go up. With a width of 1200 a page
        // is 300, so x = -600 gives 2 + 1 = page 3.
        int now = static_cast<int>(std::lround(-doc->tools()->x() / (doc->tools()->width() / 4))) + 1;
        if (now == page) return;
        _world.tap(*(now < page ? doc->rightButton() : doc->leftButton()));
        // The page is worked out from the strip's position, so the slide must be over before the
        // next reading.
        settle(PAGE_TURNED_MS);
    }
    ADD_FAILURE() << "the strip did not turn to page " << page;
}

void ZL04Player::useTool(int k) {
    // Three tools share a page: tool 7 gives 6 / 3 + 1 = page 3. k must lie between 1 and 11, as
    // it also indexes SPOTS.
    toPage((k - 1) / 3 + 1);
    auto tool = stripTool("tool" + std::to_string(k));
    if (hasBadge(k)) {
        _world.tap(*tool);
        _world.frames(1);
    }
    for (const auto& spot : SPOTS[k - 1]) treat(tool, patientPart(spot), holds(k) ? HOLD_MS : 0);
}

void ZL04Player::cleanGlasses() {
    auto spray = inPlane("tools/tool1");
    _world.tap(*spray);
    _world.frames(1);
    for (const char* spot : {"dirty1_1", "dirty1_2"}) treat(spray, inPlane(spot), HOLD_MS);
    for (const char* spot : {"dirty2_1", "dirty2_2"}) treat(inPlane("tools/tool2"), inPlane(spot), HOLD_MS);
    settle(SPOT_DONE_MS);
}

void ZL04Player::playColourPlates(bool wrongFirst) {
    auto plates = std::dynamic_pointer_cast<tc::ColourBlind>(level()->game_plane());
    ASSERT_TRUE(plates);
    for (int turn = 1; turn <= tc::ColourBlind::TURNS; ++turn) {
        // The answer that shows the sample's figure.
        int right = 0, wrong = 0;
        for (int i = 1; i <= 4; ++i) {
            if (plates->plate(i)->currentFrame() == plates->plate(0)->currentFrame()) right = i;
            else wrong = i;
        }
        // With the sample's figure on answer 2, the loop leaves right = 2 and wrong = 4, the last
        // plate that differs. A right of 0 means that no answer matched.
        ASSERT_NE(right, 0);
        if (wrongFirst && turn == 1) {
            _world.tap(*plates->plate(wrong));
            // The answers take no tap during their rest, so the right plate below would not count
            // without this wait.
            settle(PLATES_REST_MS);
        }
        _world.tap(*plates->plate(right));
        settle(NEXT_PLATES_MS);
    }
}

void ZL04Player::playCrossHair() {
    playCrossHairUntilWon();
    settle(POPUP_QUIET_MS);
}

// Steers along one axis at a time, first sideways and then up or down, and stops as soon as the
// test is won. It returns without waiting for the pop-up to close, which lets a test look at the
// moment of winning.
void ZL04Player::playCrossHairUntilWon() {
    auto test = std::dynamic_pointer_cast<tc::Optometry_013>(level()->game_plane());
    ASSERT_TRUE(test);
    auto cross = inPlane("Cross");
    auto target = inPlane("Visual");
    ASSERT_TRUE(cross && target);
    auto steer = [&](const char* button, auto farEnough) {
        auto b = inPlane(button);
        _world.press(*b);
        // The end test asks for the star to be reached or passed, since a step may jump over the
        // exact position. The cap of 400 frames ends the loop if the cross-hair never gets there.
        for (int i = 0; i < 400 && !farEnough() && !test->won(); ++i) _world.frames(1);
        _world.release();
        _world.frames(1);
    };
    if (cross->x() < target->x()) steer("rightBtn", [&] { return cross->x() >= target->x(); });
    else steer("leftBtn", [&] { return cross->x() <= target->x(); });
    if (!test->won()) {
        if (cross->y() > target->y()) steer("topBtn", [&] { return cross->y() <= target->y(); });
        else steer("botBtn", [&] { return cross->y() >= target->y(); });
    }
}

void ZL04Player::choose(int number) {
    auto buttons = std::dynamic_pointer_cast<eng::Container>(inPlane("BtnAssest"));
    ASSERT_TRUE(buttons);
    std::shared_ptr<eng::DisplayObject> pick;
    // A button's number is the last character of its name, so number must be a single digit.
    for (const auto& b : buttons->children())
        if (b->name().back() - '0' == number) pick = b;
    ASSERT_TRUE(pick) << "no choice " << number;
    _world.tap(*pick);
    settle(POPUP_GONE_MS);
}

void ZL04Player::playVisionChart(bool wrongFirst) {
    auto game = level()->visionChart();
    ASSERT_TRUE(game && game->running());
    auto guide = tc::PlayerGuide__quib_94::instance();
    for (int eye = 1; eye <= 2; ++eye) {
        // The guide's hand takes a press on itself (it starts on the first lens): the child first
        // taps it away.
        if (guide->hand() && guide->parentRaw()) _world.tap(*guide->hand());
        auto target = inChart("hitMc_1");
        if (wrongFirst && eye == 1) {
            // Takes the lens after the right one and wraps round: with lens 3 right, (3 + 1) % 4
            // gives lens 0.
            dragTo(game->lens((game->ToolRightNum + 1) % 4), TestWorld::centreOf(*target));
            settle(LENS_REST_MS);
        }
        // Where the hand still lies over the lens (a big hand on a dense screen), the first
        // press on the lens only sends the hand away, and the child presses again.
        auto lens = game->lens(game->ToolRightNum);
        // The loop ends once the topmost object at the lens's centre is neither the guide nor a
        // direct child of it. Three presses are the limit, so a hand that stayed would not hang
        // the test.
        for (int presses = 0; presses < 3 && guide->parentRaw(); ++presses) {
            auto* over = _world.stage().hitTarget(TestWorld::centreOf(*lens));
            if (over != guide.get() && !(over && over->parentRaw() == guide.get())) break;
            _world.tap(*lens);
            _world.frames(1);
        }
        dragTo(lens, TestWorld::centreOf(*target));
        settle(eye == 1 ? SECOND_EYE_MS : CHART_PLAYED_MS);
    }
}

void ZL04Player::takePhoto() {
    toPage(4);
    auto doc = level();
    _world.tap(*doc->photoButton());
    _world.frames(1);
    auto screen = doc->cameraScreen();
    ASSERT_TRUE(screen);
    settle(PHOTO_FRAME_MS);
    _world.press(*screen->closeButton());
    _world.release();
    settle(PHOTO_CLOSED_MS);
}

void ZL04Player::playToTheEnd() {
    useTool(1);
    useTool(2);
    // Tool 2 opens the glasses pop-up, which has to be finished before the strip is used again.
    // Tools 7 to 11 below are likewise each followed by their own scene.
    cleanGlasses();
    for (int k = 3; k <= 6; ++k) useTool(k);
    useTool(7);
    playColourPlates();
    useTool(8);
    playVisionChart();
    useTool(9);
    playCrossHair();
    useTool(10);
    choose(2);
    useTool(11);
    choose(3);
    takePhoto();
}

}  // namespace test
