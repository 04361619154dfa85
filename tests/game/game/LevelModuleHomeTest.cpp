#include <gtest/gtest.h>

#include <functional>

#include "engine/display/Stage.h"
#include "game/GameEvent.h"
#include "game/game/ShellFixture.h"
#include "layout/GameInfo.h"
#include "support/NamedCase.h"

namespace {

using test::shellLog;
using tc::GameEvent;

// A completed level kept on the screen, as the well-done popup's X leaves it: whatever its
// ending did to its own home, the player still finds a way back to the first screen.
class CompletedLevelHome : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        level = main->getLevel("level1");
        // Stands for the well-done popup: the completion stays on the level's screen.
        level->addEventListener(GameEvent::LEVEL_COMPLETE,
                                eng::on(level.get(), "popup", [](eng::Event& e) { e.stopImmediatePropagation(); }), 100);
        level->addEventListener(GameEvent::LEVEL_QUIT, eng::on(level.get(), "count", [this](eng::Event&) { ++quits; }), 100);
        doc = enterAndLoad("level1");
        ASSERT_TRUE(doc);
    }
    void complete() {
        tap(doc->doneBtn);
        world().frames(2);
    }
    bool backOnTheFirstScreen() const { return !main->currentLevel() && home->stage(); }

    tc::LevelModulePtr level;
    std::shared_ptr<test::ShellLevelDoc> doc;
    int quits = 0;
};

struct EndingCase : test::NamedCase {
    // What the level's ending does to its home: before the completion, or frames after it.
    std::function<void(eng::DisplayObject&)> toHome;
    bool afterCompletion;
    bool shellGivesHome;
};

class CompletedLevelHomeEnding : public CompletedLevelHome, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(CompletedLevelHomeEnding, TheHomeThePlayerSeesLeadsBackOnce) {
    const EndingCase& c = GetParam();
    if (!c.afterCompletion) c.toHome(*doc->homeBtn);
    complete();
    if (c.afterCompletion) {
        c.toHome(*doc->homeBtn);
        world().frames(2);
    }
    auto shellHome = level->shellHome();
    ASSERT_EQ(shellHome != nullptr, c.shellGivesHome);
    if (!c.shellGivesHome) {
        tap(doc->homeBtn);
    } else {
        EXPECT_TRUE(shellHome->visible());
        EXPECT_TRUE(shellHome->stage()) << "over the level, on the stage";
        // In the top right corner, where the levels keep their homes.
        eng::Rect box = shellHome->getBounds(&world().stage());
        EXPECT_GT(box.x, tc::GameInfo::designWidth() / 2);
        EXPECT_LE(box.x + box.width, tc::GameInfo::designWidth() + 0.5);
        EXPECT_GE(box.y, 0);
        EXPECT_LT(box.y + box.height, tc::GameInfo::designHeight() / 4);
        tap(shellHome);
        tap(shellHome);
    }
    EXPECT_EQ(quits, 1);
    advance(1000);
    EXPECT_TRUE(backOnTheFirstScreen());
    EXPECT_FALSE(level->shellHome()) << "the shell's home goes with the level";
    EXPECT_EQ(level->numChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CompletedLevelHomeEnding,
    ::testing::Values(EndingCase{"home left as it is", [](eng::DisplayObject&) {}, false, false},
                      EndingCase{"home hidden", [](eng::DisplayObject& h) { h.setVisible(false); }, false, true},
                      EndingCase{"home faded out", [](eng::DisplayObject& h) { h.setAlpha(0); }, false, true},
                      EndingCase{"home without input", [](eng::DisplayObject& h) { h.setInputEnabled(false); }, false, true},
                      EndingCase{"home taken away", [](eng::DisplayObject& h) { h.removeFromParent(); }, false, true},
                      EndingCase{"home hidden after the completion", [](eng::DisplayObject& h) { h.setVisible(false); }, true, true}),
    test::CaseName{});

TEST_F(CompletedLevelHome, NoShellHomeBeforeTheCompletionAndNoneAfterAReplay) {
    doc->homeBtn->setVisible(false);
    world().frames(5);
    EXPECT_FALSE(level->shellHome()) << "a level still playing keeps its own ways out";
    complete();
    ASSERT_TRUE(level->shellHome());
    // The replay of the well-done popup loads the level anew; its new document has its home.
    GameEvent replay(GameEvent::LEVEL_RESET);
    doc->dispatchEvent(replay);
    EXPECT_FALSE(level->shellHome());
    advance(1100);
    auto again = levelDoc();
    ASSERT_TRUE(again);
    ASSERT_NE(again, doc);
    world().frames(5);
    EXPECT_FALSE(level->shellHome());
    EXPECT_EQ(quits, 0);
}

}  // namespace
