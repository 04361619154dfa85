/*
 * Plays a level to its end and checks the popup that follows: its look, where its buttons lead,
 * and which adverts, sounds and host requests go with them. The tests begin with
 * popupAfterLevel(), which brings the flow to the open popup and empties the host and sound logs
 * just before the level is completed. What a test then reads from the logs comes from the
 * completion and from its own taps. Levels, documents and the scene stack show whether a button
 * left, reloaded or changed the level.
 */
#include <gtest/gtest.h>

#include "WellDwon.h"
#include "engine/media/SoundMixer.h"
#include "game/scenes/FlowFixture.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

class WellDoneTest : public FlowFixture {
protected:
    // Plays up to the popup of level n (the levels before it completed already).
    void popupAfterLevel(int n) {
        connectHost();
        // For n = 1 nothing is marked; for n = 6 levels 1 to 5 are saved as completed before the
        // game starts.
        for (int i = 1; i < n; ++i) markCompleted({i});
        start();
        toLevelSelect();
        playLevel(n);
        // Both logs are emptied after the level has been entered, so requests and sounds from the
        // way there do not count, while those of the completion do.
        host().clear();
        eng::SoundMixer::instance().clearPlayLog();
        completeLevel();
    }
    eng::DisplayObject& next() const { return popupChild("next_mc"); }
    bool popupOnStage() const { return wellDone().stage() != nullptr; }
};

TEST_F(WellDoneTest, CompletionShowsThePopupWithItsSound) {
    popupAfterLevel(1);
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_TRUE(popupOnStage());
    EXPECT_TRUE(tc::PropertyManager::getProperty(tc::WellDoneBase::PROPERTY_KEY));
    EXPECT_EQ(plays("EffectSound5_C"), 1u);
    EXPECT_DOUBLE_EQ(next().alpha(), 1);
    // Zoomed to 0.7 of the stage on its larger side, in the middle.
    auto holder = wellDone().parent();
    ASSERT_TRUE(holder);
    // The larger of the two ratios decides: the holder is about 262.5 wide or about 358.4 high,
    // whichever side reaches 0.7 of the stage first.
    EXPECT_NEAR(std::max(holder->width() / 375, holder->height() / 512), 0.7, 0.01);
    EXPECT_NEAR(holder->x(), 187.5, 1e-9);
    // Passing false leaves the banner requests out of the list, as the next check shows: the full
    // list holds "banner hidden" at the same moment.
    EXPECT_TRUE(advertRequests(false).empty());
    EXPECT_EQ(advertRequests(), std::vector<std::string>{"banner hidden"}) << "while the popup is open";
}

TEST_F(WellDoneTest, HomeLeavesTheLevelWithOneAdvert) {
    popupAfterLevel(1);
    tapAndSlide(popupChild("home_mc"));
    EXPECT_FALSE(wellDone().isOpen());
    EXPECT_FALSE(popupOnStage());
    EXPECT_FALSE(main().currentLevel());
    EXPECT_TRUE(levelsScene().stage());
    EXPECT_EQ(levelButton(1).currentFrame(), 3);
    EXPECT_EQ(advertRequests(false), std::vector<std::string>{"scene-change advert"});
    EXPECT_EQ(flowLog().disposed, 1);
}

TEST_F(WellDoneTest, ReplayLoadsTheLevelAgainWithoutAnAdvert) {
    popupAfterLevel(1);
    // Kept to tell the two apart after the replay: the level object stays the same, while its
    // document is dropped and made anew.
    auto level = main().currentLevel();
    auto first = levelDoc();
    tap(popupChild("replay_mc"));
    EXPECT_FALSE(levelDoc()) << "the document goes at once";
    advance(1100);
    ASSERT_TRUE(levelDoc());
    EXPECT_NE(levelDoc(), first);
    EXPECT_EQ(main().currentLevel(), level);
    EXPECT_EQ(flowLog().made, 2);
    EXPECT_TRUE(advertRequests(false).empty());
    EXPECT_FALSE(popupOnStage());
}

TEST_F(WellDoneTest, NextEntersTheFollowingLevelWithTwoAdverts) {
    popupAfterLevel(1);
    auto first = main().currentLevel();
    tap(next());
    EXPECT_EQ(main().currentLevel()->levelID(), "level2");
    EXPECT_EQ(main().currentLevelIndex(), 2);
    // Two adverts are already asked for when the tap returns, before time moves on; home asks for
    // one.
    EXPECT_EQ(advertRequests(false), (std::vector<std::string>{"scene-change advert", "scene-change advert"}));
    advance(450 + 1000 + 100);
    EXPECT_EQ(flowLog().disposed, 1) << "level 1 goes when level 2 starts";
    // The old level is still held here, so its content can be seen to be gone even though the game
    // has moved on.
    EXPECT_FALSE(first->content());
    completeLevel();
    EXPECT_TRUE(saved("level2_completed"));
    EXPECT_TRUE(wellDone().isOpen());
}

TEST_F(WellDoneTest, ASecondTapWhileThePopupClosesDoesNothing) {
    popupAfterLevel(1);
    tap(next());
    // If this tap counted as well, the level, the number of adverts or the length of the stack
    // would differ below.
    tap(next());
    advance(2000);
    EXPECT_EQ(main().currentLevel()->levelID(), "level2");
    EXPECT_EQ(advertRequests(false).size(), 2u);
    EXPECT_EQ(main().stack()->length(), 3) << "start scene, level select, level 2";
}

TEST_F(WellDoneTest, NextIsDimmedAndInertAfterTheLastLevel) {
    popupAfterLevel(6);
    EXPECT_TRUE(main().isLastLevel());
    EXPECT_DOUBLE_EQ(next().alpha(), tc::WellDoneBase::NEXT_DIMMED_ALPHA);
    tap(next());
    advance(500);
    EXPECT_TRUE(wellDone().isOpen()) << "the tap did not reach the button";
    EXPECT_EQ(main().currentLevel()->levelID(), "level6");
    // Home still works, and the next popup of an earlier level has next back.
    tapAndSlide(popupChild("home_mc"));
    playLevel(2);
    completeLevel();
    // The popup after the last level switched next off. Showing it for level 2 has to undo both
    // the alpha and the mouse setting, or the player would be stuck with a dead button.
    EXPECT_DOUBLE_EQ(next().alpha(), 1);
    EXPECT_TRUE(next().mouseEnabled());
    tap(next());
    EXPECT_EQ(main().currentLevel()->levelID(), "level3");
}

TEST_F(WellDoneTest, CloseLeavesTheCompletedLevelOnScreen) {
    popupAfterLevel(1);
    tapAndSlide(popupChild("close_mc"));
    EXPECT_FALSE(popupOnStage());
    EXPECT_EQ(main().currentLevel()->levelID(), "level1");
    EXPECT_TRUE(levelDoc()->stage());
    EXPECT_TRUE(advertRequests(false).empty());
}

TEST_F(WellDoneTest, EachButtonShrinksWhilePressedAndClicksOnceOnRelease) {
    for (const char* name : {"home_mc", "replay_mc", "next_mc", "close_mc"}) {
        SCOPED_TRACE(name);
        // Each button needs a fresh game, because the tap before it has closed the popup or
        // changed the level. TearDown() comes first to end the SetUp() the framework has already
        // run; its own TearDown() then matches the last SetUp() here.
        TearDown();
        SetUp();
        popupAfterLevel(1);
        auto& button = popupChild(name);
        double width = button.width();
        // Press and release are separate steps so that the shrunken size, 0.8 of the normal width,
        // can be measured in between.
        world().press(button);
        advance(300);
        EXPECT_NEAR(button.width(), width * 0.8, 0.5);
        world().release();
        // The log covers the press too, so a click on both press and release would give 2.
        EXPECT_EQ(plays("ClickSound1_C"), 1u);
    }
}

TEST_F(WellDoneTest, ThePromotionButtonOpensTheStoreAndLeavesThePopupOpen) {
    popupAfterLevel(1);
    tc::GameInfo::isiOS = true;
    host().clear();
    tap(popupChild("xiaoYu_1_a_mc"));
    EXPECT_EQ(openedUrls, std::vector<std::string>{tc::WellDwon::XIAO_YU_STORE_URL_IOS});
    EXPECT_EQ(trackedKeys(), std::vector<std::string>{"__Pavell"});
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
}

}  // namespace
}  // namespace test
