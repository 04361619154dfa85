/*
 * Checks the badge that holds back a tool's mouse events until an advert has been asked for. The
 * tool's own listeners fill heard, the host's request log is counted by adverts(), and each test
 * compares the two after simulated taps. An empty heard means the tap was stopped; "down", "up"
 * and "click" together mean it went through. The tests also cover when the behaviour removes
 * itself from the manager, when it stays for another round, and what becomes of the badge picture.
 */
#include <gtest/gtest.h>

#include "game/property/PropertyFixture.h"
#include "property/core/DragableProperty.h"
#include "property/core/GetFreeProperty.h"

namespace {

using tc::GetFreeProperty;
using tc::PropertyManager;

// A tool with its advert badge "getfree_mc" drawn over its corner, as the levels have them.
class GetFreePropertyTest : public test::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        // The host has to be connected for advert requests to turn up in the request log that
        // adverts() counts.
        connectHost();
        tool = box(60, 60, 100, 100);
        badge = box(24, 24, 40, -4, tool.get());
        badge->setName("getfree_mc");
        // These listeners are set before any badge is attached, so a stopped tap shows that the
        // badge acts ahead of listeners older than itself.
        tool->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(tool.get(), "down", [this](eng::Event&) { heard.push_back("down"); }));
        tool->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(tool.get(), "up", [this](eng::Event&) { heard.push_back("up"); }));
        tool->addEventListener(eng::MouseEvent::CLICK, eng::on(tool.get(), "click", [this](eng::Event&) { heard.push_back("click"); }));
    }
    // Counts the requests sent to the host, not the calls made in the game: a call refused for
    // coming too soon leaves no entry.
    std::size_t adverts() const {
        auto names = requestNames();
        return std::count(names.begin(), names.end(), "PLOVANTI_SHOW_EMBED_UI_AD");
    }
    // Moves the clock on far enough after one advert for the next request to be let through.
    void nextAdvertAllowed() { world.advance(10001); }

    std::shared_ptr<eng::Sprite> tool, badge;
    std::vector<std::string> heard;
};

TEST_F(GetFreePropertyTest, TheFirstTapOnABadgedToolAsksForAnAdvertAndMovesNothing) {
    auto drag = std::make_shared<tc::DragableProperty>(false, true);
    // The drag is attached before the badge on purpose: the press must be stopped before it
    // reaches the drag, whatever the order of attaching.
    PropertyManager::addProperty(tool, drag);
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge), "badge");
    world.press(110, 110);
    world.move(200, 200);
    EXPECT_FALSE(drag->isDragging());
    EXPECT_DOUBLE_EQ(tool->x(), 100);
    world.release(200, 200);
    world.tap(110, 110);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(badge->visible());
    // The press dragged away and the tap after it lead to one request between them, and the tap
    // also ends the behaviour.
    EXPECT_EQ(adverts(), 1u);
    EXPECT_EQ(PropertyManager::getProperty("badge"), nullptr);
    // From now on the tool works as usual.
    world.press(110, 110);
    EXPECT_TRUE(drag->isDragging());
    world.release(110, 110);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(GetFreePropertyTest, APressOnTheBadgeItselfFallsThroughToTheToolAndIsStopped) {
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
    EXPECT_FALSE(badge->mouseEnabled());
    // The badge covers x 140 to 164 and y 96 to 120 on the stage, so (152, 104) lies on both badge
    // and tool. With the badge's mouse input switched off the tool becomes the target, and the
    // press is stopped there like any other.
    world.tap(152, 104);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(adverts(), 1u);
}

TEST_F(GetFreePropertyTest, ABadgeHiddenAtConstructionNeverStopsAnything) {
    // The picture has to be hidden before the behaviour is constructed, since that is when its
    // visibility counts.
    badge->setVisible(false);
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
    world.tap(110, 110);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(adverts(), 0u);
}

TEST_F(GetFreePropertyTest, WithoutAPictureTheFirstTapIsStillStoppedAndAsksForTheAdvert) {
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>());
    world.tap(110, 110);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(adverts(), 1u);
    world.tap(110, 110);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(GetFreePropertyTest, ABadgeWithAnIdUsedEarlierInTheRunEndsAtOnceAndHidesItsPicture) {
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge, "tool2"));
    world.tap(110, 110);
    // The id is noted when the advert is asked for, in a list shared by all badges, so it outlives
    // the behaviour that added it.
    EXPECT_EQ(GetFreeProperty::shownAdIDs(), (std::vector<std::string>{"tool2"}));
    badge->setVisible(true);
    // The id is already in the list, so the behaviour ends while it is being attached: it hides
    // the picture shown again above and is not left under its key.
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge, "tool2"), "again");
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(PropertyManager::getProperty("again"), nullptr);
    world.tap(110, 110);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(GetFreePropertyTest, AOneTimeBadgeAlternatesBetweenAdvertAndControl) {
    // The last argument makes the badge come back after each use of the control instead of ending
    // after the first advert.
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge, "wheel", false, true), "badge");
    world.tap(110, 110);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(badge->visible());
    world.tap(110, 110);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
    // The tap that goes through brings the badge back, so the next one is stopped again.
    EXPECT_TRUE(badge->visible());
    nextAdvertAllowed();
    world.tap(110, 110);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(adverts(), 2u);
    // Each round adds the id once more. An id already in the list does not end a badge that is
    // still attached.
    EXPECT_EQ(GetFreeProperty::shownAdIDs(), (std::vector<std::string>{"wheel", "wheel"}));
    EXPECT_NE(PropertyManager::getProperty("badge"), nullptr);
}

TEST_F(GetFreePropertyTest, OnTheStageOnlyEventsOverTheControlCount) {
    int stageClicks = 0;
    world.stage().addEventListener(eng::MouseEvent::CLICK, eng::on(tool.get(), "sc", [&](eng::Event&) { ++stageClicks; }));
    // The third argument makes the badge listen on the stage instead of on the control.
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge, std::nullopt, true));
    world.tap(20, 400);
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(adverts(), 0u);
    EXPECT_TRUE(badge->visible());
    world.tap(110, 110);
    // The control and its ancestors heard it first; only the stage's other listeners are stopped.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
    // The stage's own listener was added before the badge and is still skipped for this tap, so
    // the count stays at the 1 from the tap beside the tool.
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(adverts(), 1u);
}

TEST_F(GetFreePropertyTest, RemovingTheControlsBehavioursLetsItReactAtOnceWithTheBadgeStillShown) {
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
    // Removal by target takes away the stop without an advert and leaves the picture as it was.
    PropertyManager::removeProperty(tool);
    EXPECT_TRUE(badge->visible());
    world.tap(110, 110);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(adverts(), 0u);
}

TEST_F(GetFreePropertyTest, TheBadgeGoesEvenWhenTheHostRefusesAnAdvertSoSoon) {
    // Uses up the current advert slot, so the request caused by the tap below comes too soon.
    // Clearing the log then keeps this call out of the count.
    tc::AdAPI::showEmbedUIAd();
    requestLog->clear();
    PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge), "badge");
    world.tap(110, 110);
    EXPECT_EQ(adverts(), 0u);
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(PropertyManager::getProperty("badge"), nullptr);
}

}  // namespace
