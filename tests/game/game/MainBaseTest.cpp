/*
 * Checks how the shell's root moves between screens: entering and leaving levels, going on to the
 * next one, going home, and mini-games on top of a level. Each screen sits in a stack entry that
 * slides, and a level or mini-game stays current until its slide has ended. The next level is
 * entered while the previous one waits below, and that one is disposed when its successor starts
 * or fails. The tests compare current level, stack length, visibility and music at chosen moments
 * of the simulated clock. Calls that break the order raise a GameError and must leave everything
 * as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameError.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/game/ShellFixture.h"
#include "game/uistack/PushUIBase.h"
#include "support/NamedCase.h"

namespace {

using test::shellLog;
using tc::GameEvent;

class NavigationTest : public test::ShellFixture {
protected:
    // The last child of main is the front one; the result is null when it is no stack entry.
    tc::PushUIBasePtr topEntry() const {
        return std::dynamic_pointer_cast<tc::PushUIBase>(main->getChildAt(main->numChildren() - 1));
    }
    // Stricter than being in front: x must be 0, so a screen that is still sliding in does not
    // count.
    bool showing(const eng::DisplayObjectPtr& screen) const {
        auto top = topEntry();
        return top && top->ui() == screen && top->visible() && screen->visible() && top->x() == 0;
    }
    // Dispatches from the document, so the event takes the same way up to main as one sent by the
    // document itself.
    void send(const std::shared_ptr<test::ShellLevelDoc>& doc, const char* type) {
        GameEvent e(type);
        doc->dispatchEvent(e);
    }
};

// One refused call and its exact message. The call gets the fixture as well as main because
// addLevel belongs to the fixture.
struct Refusal : test::NamedCase {
    std::function<void(NavigationTest&, test::TestMain&)> call;
    const char* message;
};

class RefusalTest : public NavigationTest, public ::testing::WithParamInterface<Refusal> {};

// Every refusal keeps its message and changes nothing; each starts from a level with its
// mini-game open, or from no level at all.
TEST_P(RefusalTest, KeepsItsMessageAndChangesNothing) {
    const Refusal& r = GetParam();
    // The words in a case's name choose its setup, so renaming a case can change what it tests.
    // "outside" means no level is entered, and it wins over "mini-game": "a duplicate mini-game
    // outside" opens nothing, while "a second mini-game" enters level1 and opens its game.
    bool inLevel = std::string(r.name).find("outside") == std::string::npos;
    if (inLevel) {
        auto doc = enterAndLoad("level1");
        ASSERT_TRUE(doc);
        if (std::string(r.name).find("mini-game") != std::string::npos) {
            tap(doc->gameBtn);
            advance(1100);
            ASSERT_TRUE(gameDoc());
        }
    }
    // State is noted before the call and compared after it, so a refusal that had already changed
    // part of it would be caught.
    auto level = main->currentLevel();
    auto game = main->currentSmartGame();
    int length = main->stack()->length();
    int children = main->numChildren();
    try {
        r.call(*this, *main);
        FAIL() << r.name << ": no error";
    } catch (const eng::GameError& e) {
        EXPECT_EQ(std::string(e.what()), r.message) << r.name;
    }
    EXPECT_EQ(main->currentLevel(), level);
    EXPECT_EQ(main->currentSmartGame(), game);
    EXPECT_EQ(main->stack()->length(), length);
    EXPECT_EQ(main->numChildren(), children);
    // 3000 ms is longer than the wait and a slide together, so a load started in spite of the
    // error would show.
    advance(3000);
    EXPECT_EQ(main->currentLevel(), level) << "nothing happens later either";
}

// Levels are found by the id of their module: "TL_A" is the id of level1's document and is
// therefore unknown here. The two nextLevel cases differ in the reason, an open mini-game or no
// level at all.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusalTest,
    ::testing::Values(
        Refusal{"a second level", [](NavigationTest&, test::TestMain& m) { m.enterLevel("level2"); }, "当前关卡还未移除：level1"},
        Refusal{"the same level again", [](NavigationTest&, test::TestMain& m) { m.enterLevel("level1"); }, "当前关卡还未移除：level1"},
        Refusal{"an unknown level outside", [](NavigationTest&, test::TestMain& m) { m.enterLevel("level9"); }, "无法找到关卡:level9"},
        Refusal{"a level by its document's id outside", [](NavigationTest&, test::TestMain& m) { m.enterLevel("TL_A"); },
                "无法找到关卡:TL_A"},
        Refusal{"a duplicate level outside",
                [](NavigationTest& t, test::TestMain&) { t.addLevel("level1", "shellLevelB"); },
                "请勿添加相同关卡ID的关卡模块:level1"},
        Refusal{"a duplicate mini-game outside",
                [](NavigationTest&, test::TestMain& m) { m.addSmartGame(std::make_shared<tc::SmartGameModule>("XY002", "x")); },
                "请勿添加相同小游戏ID的小游戏模块:XY002"},
        Refusal{"a second mini-game", [](NavigationTest&, test::TestMain& m) { m.enterSmartGame("XY002"); },
                "当前小游戏还未移除：XY002"},
        Refusal{"an unknown mini-game outside", [](NavigationTest&, test::TestMain& m) { m.enterSmartGame("XY999"); },
                "无法找到小游戏:XY999"},
        Refusal{"the next level during a mini-game", [](NavigationTest&, test::TestMain& m) { m.nextLevel(); },
                "在进行小游戏时不能进入下一关！"},
        Refusal{"the next level outside a level", [](NavigationTest&, test::TestMain& m) { m.nextLevel(); },
                "必须在一个关卡内才能进入下一个关卡！"}),
    test::CaseName());

// With nothing current both calls return without an error, and the home screen stays as the single
// entry.
TEST_F(NavigationTest, LeavingWithNothingCurrentDoesNothing) {
    main->exitLevel();
    main->exitSmartGame();
    advance(1000);
    EXPECT_EQ(main->stack()->length(), 1);
    EXPECT_TRUE(showing(home));
}

TEST_F(NavigationTest, ALevelSlidesInLiveOverThePictureOfTheScreenBelowAndLeavesTheSameWay) {
    main->enterLevel("level1");
    auto level = main->currentLevel();
    auto entry = topEntry();
    ASSERT_EQ(entry->ui(), level);
    // The entry of the screen below keeps the first place among main's children. The cast gives
    // both sides of the comparison the same pointer type.
    EXPECT_EQ(std::static_pointer_cast<eng::DisplayObject>(main->getChildAt(0)), home->parent());
    // 200 ms is inside the slide, so the entry stands between its start at 375 and its rest at 0.
    advance(200);
    EXPECT_GT(entry->x(), 0);
    EXPECT_LT(entry->x(), 375);
    EXPECT_TRUE(level->visible()) << "the loading screen slides in live";
    EXPECT_FALSE(home->visible()) << "the screen below moves as a picture";
    // 450 ms in all is past the end of the slide but before the load at 1000 ms, so the level
    // shows its loading screen.
    advance(250);
    EXPECT_TRUE(showing(level));
    // During the slide home itself was hidden behind its picture; now its whole entry is hidden.
    EXPECT_FALSE(home->parent()->visible()) << "the covered screen is hidden";

    advance(1000);
    auto doc = levelDoc();
    ASSERT_TRUE(doc);
    tap(doc->homeBtn);
    // Leaving is checked in the middle too: the document stays in its level until the slide has
    // ended, and is disposed then.
    advance(200);
    EXPECT_TRUE(main->currentLevel()) << "a level stays current until its slide has ended";
    EXPECT_EQ(doc->parentRaw(), level.get());
    advance(250);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_EQ(level->content(), nullptr);
    EXPECT_EQ(shellLog().disposed, 1);
    EXPECT_EQ(entry->parentRaw(), nullptr);
    EXPECT_TRUE(showing(home));
    EXPECT_EQ(musicPlaying(), "");
}

TEST_F(NavigationTest, ACompletionThatAHigherListenerStopsLeavesTheLevelOnTheScreen) {
    auto level = main->getLevel("level1");
    // The listener has priority 100 and stops the event, so main never gets the completion and
    // does not leave. The play time is still sent, because the module's own listener comes before
    // this one.
    level->addEventListener(GameEvent::LEVEL_COMPLETE,
                            eng::on(level.get(), "popup", [](eng::Event& e) { e.stopImmediatePropagation(); }), 100);
    auto doc = enterAndLoad("level1");
    tap(doc->doneBtn);
    advance(1000);
    EXPECT_EQ(main->currentLevel(), level);
    EXPECT_TRUE(showing(level));
    EXPECT_EQ(levelTimes().size(), 1u) << "the module's own record comes first";
}

TEST_F(NavigationTest, ACompletionNobodyStopsLeavesTheLevel) {
    auto doc = enterAndLoad("level1");
    tap(doc->doneBtn);
    // The completion starts the slide at once, so 450 ms are enough for the level to be gone.
    advance(450);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_TRUE(showing(home));
}

TEST_F(NavigationTest, TheNextLevelReplacesThePreviousOneAtItsStartAndItsMusicNeverComesBack) {
    auto first = enterAndLoad("level1");
    ASSERT_TRUE(first);
    auto level1 = main->currentLevel();
    auto level1Entry = topEntry();
    // The new level becomes current inside the call, while level 1 moves to previousLevel(). The
    // stack then holds home, level 1 and level 2.
    main->nextLevel();
    auto level2 = main->currentLevel();
    ASSERT_EQ(level2, main->getLevel("level2"));
    EXPECT_EQ(main->previousLevel(), level1);
    EXPECT_EQ(main->stack()->length(), 3);

    // The slide is over but level 2 has not loaded yet, so level 1 must still have its document.
    advance(450);
    EXPECT_FALSE(level1Entry->visible()) << "level 1 waits hidden under the loading screen";
    EXPECT_EQ(level1->content(), first);
    // 1150 ms after the call level 2 has started. That start disposes level 1 and takes its entry
    // from under the top.
    advance(700);
    auto second = levelDoc();
    ASSERT_TRUE(second);
    EXPECT_EQ(main->previousLevel(), nullptr);
    EXPECT_EQ(level1->content(), nullptr) << "disposed when level 2 started";
    EXPECT_EQ(main->stack()->length(), 2);
    EXPECT_EQ(level1Entry->parentRaw(), nullptr) << "its entry leaves the root";
    EXPECT_EQ(musicPlaying(), "shellLevelB_music");
    EXPECT_EQ(tc::GameBackgroundSoundManager::stackSize(), 1u) << "level 1's music is not left buried";

    tap(second->homeBtn);
    advance(450);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_TRUE(showing(home));
    EXPECT_EQ(musicPlaying(), "") << "the earlier level's music does not start again";
    EXPECT_EQ(tc::GameBackgroundSoundManager::stackSize(), 0u);
}

TEST_F(NavigationTest, TheNextLevelFromTheLastOneDoesNothing) {
    auto doc = enterAndLoad("level1");
    // The event is handled at once, so level2 is current before the clock moves.
    send(doc, GameEvent::NEXT_LEVEL);
    EXPECT_EQ(main->currentLevel()->levelID(), "level2");
    advance(1100);
    auto last = levelDoc();
    ASSERT_TRUE(last);
    EXPECT_TRUE(main->isLastLevel());
    // On the last level the request is ignored without an error, and the same document stays.
    send(last, GameEvent::NEXT_LEVEL);
    advance(2000);
    EXPECT_EQ(main->currentLevel()->levelID(), "level2");
    EXPECT_EQ(levelDoc(), last);
}

TEST_F(NavigationTest, WhenTheNextLevelFailsToLoadBothLevelsGoAndThePlayerIsBackBelowThem) {
    // Added after level2, so it comes next in order, with a file that cannot be loaded.
    addLevel("level3", "nosuch");
    auto doc = enterAndLoad("level2");
    auto level2 = main->currentLevel();
    main->nextLevel();
    advance(1100);
    EXPECT_EQ(infos(), std::vector<std::string>{"模块加载失败：nosuch"});
    // The failure takes two entries away, level 3 and the waiting level 2, which leaves a stack of
    // 1.
    advance(450);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_EQ(main->previousLevel(), nullptr);
    EXPECT_EQ(level2->content(), nullptr);
    EXPECT_EQ(main->stack()->length(), 1);
    EXPECT_TRUE(showing(home));
    EXPECT_EQ(musicPlaying(), "");
}

TEST_F(NavigationTest, GoingHomeTakesTwoScreensAndNeedsThree) {
    auto doc = enterAndLoad("level1");
    // Going home takes two screens off and one must remain. With home and the level there are only
    // two, so nothing moves.
    send(doc, GameEvent::LEVEL_GO_HOME);
    advance(1000);
    EXPECT_EQ(main->currentLevel()->levelID(), "level1") << "with two screens the pop is refused";
    main->exitLevel();
    advance(450);

    // A third screen between home and the level makes the pop possible: the level and this sprite
    // go, and home remains.
    auto select = std::make_shared<eng::Sprite>();
    main->push(select);
    advance(450);
    doc = enterAndLoad("level1");
    // The entry is fetched before the event, because the sprite's entry leaves the root while the
    // event is handled.
    auto selectEntry = select->parent();
    send(doc, GameEvent::LEVEL_GO_HOME);
    EXPECT_EQ(selectEntry->parentRaw(), nullptr) << "the skipped screen leaves the root at once";
    advance(450);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_EQ(main->stack()->length(), 1);
    EXPECT_TRUE(showing(home));
    EXPECT_EQ(shellLog().disposed, 2) << "the first stay and this one";
}

TEST_F(NavigationTest, InsideTheResultCallbackTheFinishedMiniGameIsStillCurrent) {
    std::vector<std::string> refusals;
    // Runs while the result is being delivered. Both errors are caught inside the callback, so it
    // ends normally and the mini-game can be taken down afterwards.
    shellLog().inCallback = [&](tc::LevelBase& level) {
        try {
            level.enterSmartGame("XY002", [](bool) {});
        } catch (const eng::GameError& e) {
            refusals.push_back(e.what());
        }
        try {
            main->nextLevel();
        } catch (const eng::GameError& e) {
            refusals.push_back(e.what());
        }
    };
    auto doc = enterAndLoad("level1");
    tap(doc->gameBtn);
    advance(1100);
    tap(gameDoc()->winBtn);
    // 1000 ms of result pause and 450 ms for the slide, after which the callback has run.
    advance(1450);
    EXPECT_EQ(shellLog().results, std::vector<bool>{true});
    EXPECT_EQ(refusals, (std::vector<std::string>{"当前小游戏还未移除：XY002", "在进行小游戏时不能进入下一关！"}));
    EXPECT_EQ(main->currentSmartGame(), nullptr);
    EXPECT_EQ(main->currentLevel()->levelID(), "level1");
}

TEST_F(NavigationTest, AnErrorInTheResultCallbackStillTakesTheMiniGameDown) {
    shellLog().inCallback = [](tc::LevelBase&) { throw eng::GameError("the level's own mistake"); };
    auto doc = enterAndLoad("level1");
    tap(doc->gameBtn);
    advance(1100);
    // The module is held here because main forgets it in spite of the error, and its content still
    // has to be checked.
    auto game = main->currentSmartGame();
    tap(gameDoc()->winBtn);
    // The callback's error comes out through the clock. By then the mini-game must already be
    // cleared, or the shell would refuse the next one.
    EXPECT_THROW(advance(1450), eng::GameError);
    EXPECT_EQ(main->currentSmartGame(), nullptr);
    EXPECT_EQ(game->content(), nullptr);
    advance(500);
    EXPECT_TRUE(showing(main->currentLevel()));
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
}

TEST_F(NavigationTest, ALevelUnderAMiniGameKeepsRunningAndIsRaisedNotRestarted) {
    auto doc = enterAndLoad("level1");
    tap(doc->gameBtn);
    advance(1100);
    // The timer count is taken with the mini-game on top, so any rise after it comes from the
    // covered level.
    int ticks = shellLog().timerTicks;
    ASSERT_TRUE(gameDoc());
    EXPECT_TRUE(doc->stage()) << "covered, the level stays on the stage";
    advance(500);
    EXPECT_GT(shellLog().timerTicks, ticks) << "its timers run on";
    tap(gameDoc()->quitBtn);
    // In the middle of the slide back the level's entry is already in front, but the level shows
    // as a picture until the slide ends.
    advance(200);
    auto levelEntry = topEntry();
    EXPECT_EQ(levelEntry->ui(), main->currentLevel());
    EXPECT_FALSE(main->currentLevel()->visible()) << "it slides in as a picture";
    advance(250);
    EXPECT_TRUE(showing(main->currentLevel()));
    // The same document and a single one made show that the level was raised and not loaded again.
    EXPECT_EQ(levelDoc(), doc);
    EXPECT_EQ(shellLog().levelsMade, 1);
}

// The id comes from the class of the object, the subclass TestMain, and not from the base that
// works it out.
TEST_F(NavigationTest, MainBaseTakesItsClassNameAsItsId) { EXPECT_EQ(main->moduleID(), "test::TestMain"); }

}  // namespace
