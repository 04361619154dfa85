/*
 * Checks the level select: which frame each button shows and where the finger hint points for
 * given progress, how a tap differs from a drag, what the buttons ask of the host, and how the
 * scene picks its layout and binds its buttons. The first tests drive the running game through
 * start() and toLevelSelect(). The layout and binding tests build the scene alone, after filling
 * in GameInfo and the level table by hand. Progress has to be saved before the scene reads it,
 * which is why tests write it ahead of start().
 */
#include <gtest/gtest.h>

#include "LevelsScene.h"
#include "engine/assets/ClassSpace.h"
#include "data/IO.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundMixer.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/MakeScene.h"
#include "layout/GameInfo.h"
#include "support/NamedCase.h"

namespace test {
namespace {

class LevelsSceneTest : public FlowFixture {
protected:
    // Element 0 is level 1. Frame 1 is a level open to play, 2 a locked one and 3 a completed one.
    std::vector<int> frames() const {
        std::vector<int> out;
        for (int n = 1; n <= 6; ++n) out.push_back(levelButton(n).currentFrame());
        return out;
    }
    // The level button the finger hint points at, 0 when it is not shown.
    int hintedLevel() const {
        // A hint that exists but has no parent counts as not shown. The result -1 means that it is
        // shown but wrong: centred on no button, or covered by another child of the same parent.
        auto tip = levelsScene().levelTipForTests();
        if (!tip || !tip->parent()) return 0;
        for (int n = 1; n <= 6; ++n) {
            auto& button = levelButton(n);
            if (button.parentRaw() != tip->parentRaw()) continue;
            // The box is measured in the parent's coordinates because the hint's x and y are in
            // that space too. A box at x 80 that is 40 wide expects the hint at x 100, give or
            // take rounding.
            eng::Rect box = button.getBounds(button.parentRaw());
            if (std::abs(tip->x() - (box.x + box.width / 2)) < 1e-9 && std::abs(tip->y() - (box.y + box.height / 2)) < 1e-9)
                return tip->parent()->getChildIndex(tip.get()) == tip->parent()->numChildren() - 1 ? n : -1;
        }
        return -1;
    }
    // Presses at the centre of a button and lets go dx units to the right.
    void pressAndRelease(eng::DisplayObject& button, double dx) {
        // A dx of 0 still sends a move, to the same point, so all cases go through the same three
        // steps.
        eng::Point p = TestWorld::centreOf(button);
        world().press(p.x, p.y);
        world().move(p.x + dx, p.y);
        world().release(p.x + dx, p.y);
    }
    int selections = 0;
    // Call this after start(), since the scene it listens to does not exist earlier; selections
    // made before the call are not counted.
    void countSelections() {
        levelsScene().addEventListener(tc::GameBaseEvent::LEVEL_SELECTED, eng::anonymous([this](eng::Event&) { ++selections; }));
    }
};

// Which frame each button shows and where the finger points, by the saved progress.
struct ProgressCase : test::NamedCase {
    // Levels whose flag is saved before the game starts; they need not be consecutive.
    std::vector<int> completed;
    std::vector<int> frames;
    // The expected result of hintedLevel(), with 0 for no hint.
    int hinted;
};

class LevelSelectProgress : public LevelsSceneTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelSelectProgress, FramesAndHint) {
    const ProgressCase& c = GetParam();
    for (int n : c.completed) tc::IO::writeData("level" + std::to_string(n) + "_completed", true);
    start();
    toLevelSelect();
    EXPECT_EQ(frames(), c.frames);
    EXPECT_EQ(hintedLevel(), c.hinted);
}

// A level is open if it is the first or if the one before it is completed, and the hint takes the
// lowest open level not yet completed. With 1, 2 and 4 done, level 3 opens because of 2 and level
// 5 because of 4, while 6 stays locked; the hint goes to 3, not 5. With only 4 done, levels 1 and
// 5 are open and the hint goes to 1.
INSTANTIATE_TEST_SUITE_P(
    LevelsScene, LevelSelectProgress,
    ::testing::Values(ProgressCase{"FirstRun", {}, {1, 2, 2, 2, 2, 2}, 1},
                      ProgressCase{"LevelOneDone", {1}, {3, 1, 2, 2, 2, 2}, 2},
                      ProgressCase{"FourDoneButNotThree", {1, 2, 4}, {3, 3, 1, 3, 1, 2}, 3},
                      ProgressCase{"FourDoneAlone", {4}, {1, 2, 2, 3, 1, 2}, 1},
                      ProgressCase{"AllDone", {1, 2, 3, 4, 5, 6}, {3, 3, 3, 3, 3, 3}, 0}),
    test::CaseName());

// The same scene object is shown again here, so this covers the refresh on return, where the table
// above covers the first showing.
TEST_F(LevelsSceneTest, TheHintMovesOnWhenALevelIsLeftCompleted) {
    connectHost();
    start();
    toLevelSelect();
    EXPECT_EQ(hintedLevel(), 1);
    playLevel(1);
    completeLevel();
    tapAndSlide(popupChild("home_mc"));
    EXPECT_EQ(frames(), (std::vector<int>{3, 1, 2, 2, 2, 2}));
    EXPECT_EQ(hintedLevel(), 2);
}

TEST_F(LevelsSceneTest, ALockedButtonClicksAndDoesNothingElse) {
    start();
    toLevelSelect();
    countSelections();
    tap(levelButton(3));
    // Longer than the 1550 ms that playLevel waits, so a level that was wrongly entered would have
    // had time to come in.
    advance(2000);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(main().currentLevel());
}

// A finger that moves 20 units or more between press and release is dragging, not tapping.
struct TapCase : test::NamedCase {
    double distance;
    bool entered;
};

class TapRule : public LevelsSceneTest, public ::testing::WithParamInterface<TapCase> {};

// Levels 1 and 2 are completed so that level 3 is open, and only the distance can then decide. The
// clock does not move after the release: the level becomes current within the release itself.
TEST_P(TapRule, OnlyAShortMoveEntersTheLevel) {
    markCompleted({1, 2});
    start();
    toLevelSelect();
    countSelections();
    pressAndRelease(levelButton(3), GetParam().distance);
    EXPECT_EQ(selections, GetParam().entered ? 1 : 0);
    EXPECT_EQ(main().currentLevel() != nullptr, GetParam().entered);
    if (GetParam().entered && main().currentLevel()) {
        EXPECT_EQ(main().currentLevel()->levelID(), "level3");
    }
    EXPECT_EQ(plays("ClickSound1_C"), 1u) << "the click sound plays either way";
}

// The cases lie on both sides of the limit of 20: 19 still enters, 25 does not.
INSTANTIATE_TEST_SUITE_P(LevelsScene, TapRule,
                         ::testing::Values(TapCase{"Still", 0, true}, TapCase{"Moved19", 19, true}, TapCase{"Moved25", 25, false}),
                         test::CaseName());

// Completion does not close a level: a button on frame 3 leads in just like one on frame 1.
TEST_F(LevelsSceneTest, ACompletedLevelIsEnteredAgain) {
    markCompleted({1});
    start();
    toLevelSelect();
    playLevel(1);
    EXPECT_EQ(main().currentLevel()->levelID(), "level1");
    EXPECT_EQ(main().currentLevelIndex(), 1);
}

// No time passes after the tap, so the hint is gone and the button current at once, before the
// slide ends. The index counts from 1, and level 1 is therefore levels()[0].
TEST_F(LevelsSceneTest, SelectingTakesTheHintAwayAndMakesTheButtonCurrent) {
    start();
    toLevelSelect();
    tap(levelButton(1));
    EXPECT_EQ(levelsScene().currentLevelIndex(), 1);
    EXPECT_EQ(levelsScene().currentLevelItem(), levelsScene().levels()[0]);
    EXPECT_FALSE(levelsScene().levelTipForTests()->parent());
}

TEST_F(LevelsSceneTest, HomeAsksForTheAdvertThenGoesBackAndHidesTheBanner) {
    connectHost();
    start();
    toLevelSelect();
    host().clear();
    // A copy of the requests taken while GO_BACK is being sent. It holds the advert but not yet
    // the banner request, which proves their order.
    std::vector<std::string> atGoBack;
    levelsScene().addEventListener(tc::GameBaseEvent::GO_BACK, eng::anonymous([&](eng::Event&) { atGoBack = advertRequests(); }), 1);
    tapAndSlide(levelsChild("home_mc"));
    EXPECT_EQ(atGoBack, std::vector<std::string>{"scene-change advert"});
    EXPECT_EQ(advertRequests(), (std::vector<std::string>{"scene-change advert", "banner hidden"}));
    EXPECT_TRUE(startScene().stage());
    EXPECT_FALSE(levelsScene().stage());
    EXPECT_EQ(main().stack()->length(), 1);
}

TEST_F(LevelsSceneTest, PromotionButtons) {
    connectHost();
    tc::GameInfo::isiOS = false;
    start();
    toLevelSelect();
    // Both logs are cleared after the walk to the level select, because getting there already
    // leaves requests and sounds behind.
    host().clear();
    eng::SoundMixer::instance().clearPlayLog();
    int dressUps = 0;
    levelsScene().addEventListener(tc::LevelsScene::TO_VELKARN_DRESSUP, eng::anonymous([&](eng::Event&) { ++dressUps; }));

    tap(levelsChild("Box_1_a_mc"));
    EXPECT_EQ(openedUrls, std::vector<std::string>{tc::LevelsScene::BOX_STORE_URL});
    EXPECT_EQ(plays("ClickSound1_C"), 0u) << "the box has no click sound";
    tap(levelsChild("velKarn_mc_a_"));
    EXPECT_EQ(dressUps, 1);
    tap(levelsChild("appWall_a_mc"));
    EXPECT_EQ(host().count("PLOVANTI_OPEN_APP_STORE"), 1);
    EXPECT_EQ(trackedKeys(), (std::vector<std::string>{"__pangXie", "__leveSGame", "__levelAPI"}));
    // One click each for the second and third buttons; the box added none. The three analytics
    // keys above follow the order of the taps.
    EXPECT_EQ(plays("ClickSound1_C"), 2u);

    auto& bubble = levelsChild("poP_a_");
    EXPECT_FALSE(bubble.mouseEnabled());
    host().clear();
    tap(bubble);
    EXPECT_TRUE(host().requests().empty());
}

// The badge is made visible by hand. Entering the level then asks for the embedded advert in place
// of the scene-change advert, as the list with a single entry shows.
TEST_F(LevelsSceneTest, AVisibleAdvertBadgeAsksForAnEmbeddedAdvert) {
    connectHost();
    start();
    toLevelSelect();
    host().clear();
    auto badge = levelButton(1).getChildByName("getFree_mc");
    ASSERT_TRUE(badge);
    badge->setVisible(true);
    playLevel(1);
    EXPECT_EQ(advertRequests(), std::vector<std::string>{"embedded advert"});
}

TEST_F(LevelsSceneTest, AnUnknownLayoutTypeIsRefused) {
    tc::GameInfo::init(world().stagePtr(), 375, 512, false);
    // Six empty entries are enough here, since the scene is built without entering a level. SetUp
    // and TearDown reset this table and the layout type, so neither reaches another test.
    tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>(6);
    tc::GameConfigBase::LEVELS_LAYOUT_TYPE = 99;
    // A try block is used instead of EXPECT_THROW because the message is checked as well: it must
    // name the refused type.
    try {
        tc::makeScene<tc::LevelsScene>();
        FAIL() << "made a scene with layout type 99";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "该布局类型不支持:99");
    }
}

// The layout is chosen by the configured type (the paged layout needs two pages, which this
// build's one-page art does not have).
class LayoutChoice : public LevelsSceneTest, public ::testing::WithParamInterface<std::int32_t> {};

// Builds the scene without a main document, and checks that the layout reports the configured
// type, that all six buttons are bound and that a page is current from the beginning.
TEST_P(LayoutChoice, TheSceneMakesTheConfiguredLayout) {
    tc::GameInfo::init(world().stagePtr(), 375, 512, false);
    tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>(6);
    tc::GameConfigBase::LEVELS_LAYOUT_TYPE = GetParam();
    auto scene = tc::makeScene<tc::LevelsScene>();
    EXPECT_EQ(scene->layout()->type(), GetParam());
    EXPECT_EQ(scene->levels().size(), 6u);
    EXPECT_TRUE(scene->currentPage());
}

INSTANTIATE_TEST_SUITE_P(LevelsScene, LayoutChoice, ::testing::Values(1, 2, 4, 4001, 4002, 5), test::CaseName{"type"});

// Level buttons drawn on the clip and on its pages, by number.
class LevelButtonBinding : public LevelsSceneTest {
protected:
    // Draws a 40 by 40 square centred on the origin. The tests look only at the name and at which
    // object ends up bound.
    static eng::TimelineClipPtr button(const std::string& name) {
        auto b = std::make_shared<eng::TimelineClip>();
        b->setName(name);
        b->graphics().beginFill(0x336699);
        b->graphics().drawRect(-20, -20, 40, 40);
        return b;
    }
    static eng::TimelineClipPtr page(int k) {
        auto p = std::make_shared<eng::TimelineClip>();
        p->setName("page_" + std::to_string(k));
        return p;
    }
    // The base SetUp must come first: it resets GameConfigBase, which would throw away a table
    // filled in before it.
    void SetUp() override {
        LevelsSceneTest::SetUp();
        tc::GameInfo::init(world().stagePtr(), 375, 512, false);
        tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>(6);
    }
};

// The error names the missing number, level_2, although level_3 is there; the scene does not move
// later buttons down to fill a gap.
TEST_F(LevelButtonBinding, AGapInTheNumbersIsRefused) {
    auto clip = std::make_shared<eng::Sprite>();
    auto p1 = page(1);
    clip->addChild(p1);
    p1->addChild(button("level_1"));
    p1->addChild(button("level_3"));
    try {
        tc::makeScene<tc::LevelsSceneBase>(clip);
        FAIL() << "a scene with level_2 missing";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "关卡元素(level_2)设置错误!");
    }
}

// The clip itself is read first, then page 1, then page 2, so level_2 is bound to onClip and
// afterwards replaced by onPage. Reading ends at the missing page 3, which leaves out the level_3
// on page 4. Two levels remain, and having fewer buttons than the table's six entries is accepted.
TEST_F(LevelButtonBinding, PagesAreReadInOrderAndALaterButtonTakesADuplicateNumber) {
    auto clip = std::make_shared<eng::Sprite>();
    auto onClip = button("level_2");
    clip->addChild(onClip);
    clip->addChild(button("level3"));  // no underscore: not a level button
    auto p1 = page(1), p2 = page(2), p4 = page(4);
    clip->addChild(p1);
    clip->addChild(p2);
    clip->addChild(p4);  // after a missing page 3: not read
    p1->addChild(button("level_1"));
    auto onPage = button("level_2");
    p2->addChild(onPage);
    p4->addChild(button("level_3"));
    auto scene = tc::makeScene<tc::LevelsSceneBase>(clip);
    ASSERT_EQ(scene->levels().size(), 2u);
    EXPECT_EQ(scene->levels()[1]->ui(), onPage);
    EXPECT_EQ(scene->pages().size(), 2u);
}

}  // namespace
}  // namespace test
