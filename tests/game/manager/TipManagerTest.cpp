/*
 * Exercises hints that are shown, delayed, timed, faded out and blocked by name, along with a
 * bouncing kind, against a simulated clock. A typical case puts a marker over a drawn target with
 * showTip, moves time on and reads the marker's parent to learn whether the hint is on the stage.
 * The calls are static and share their records by name, so showing a name again or removing it
 * acts on the hint then live under it. Two things block a name: a saved boolean under TIP__ plus
 * the name, and a mark that lasts only for the run or the scope.
 */
#include <gtest/gtest.h>

#include "data/IO.h"
#include "engine/anim/TweenManager.h"
#include "engine/time/Scope.h"
#include "game/cure/CureFixture.h"
#include "manager/TipManager.h"

namespace {

using tc::TipManager;

class TipManagerTest : public test::CureFixture {
protected:
    // A marker drawn w by h around its origin.
    std::shared_ptr<eng::Sprite> marker(double w = 40, double h = 20) {
        // With the origin in the middle, x and y are the marker's centre and compare directly with
        // the centre of the target.
        auto m = std::make_shared<eng::Sprite>();
        m->graphics().beginFill(0xffee00);
        m->graphics().drawRect(-w / 2, -h / 2, w, h);
        m->graphics().endFill();
        return m;
    }
    // Gives a marker with a last frame, which a hint that removes itself waits for.
    std::shared_ptr<eng::TimelineClip> clipMarker(int frames) {
        auto m = std::make_shared<eng::TimelineClip>();
        m->setTotalFrames(frames);
        m->graphics().beginFill(0xffee00);
        m->graphics().drawRect(-10, -10, 20, 20);
        m->graphics().endFill();
        return m;
    }
    // A 100 by 60 target at (100, 200) inside a panel moved to (20, 10).
    std::shared_ptr<eng::Sprite> target() {
        // The panel's offset makes the target's own position differ from its place on the stage,
        // so a marker lands right only if coordinates are converted: the middle is at 20 + 100 +
        // 50 = 170 and 10 + 200 + 30 = 240.
        auto panel = std::make_shared<eng::Sprite>();
        panel->setX(20);
        panel->setY(10);
        stage().addChild(panel);
        auto t = std::make_shared<eng::Sprite>();
        t->graphics().beginFill(0x00aa00);
        t->graphics().drawRect(0, 0, 100, 60);
        t->graphics().endFill();
        t->setX(100);
        t->setY(200);
        panel->addChild(t);
        return t;
    }
    bool saved(const std::string& name) {
        // The type is tested before the value, so a missing entry or a text counts as not saved.
        auto v = tc::IO::readData(std::string("TIP__") + name);
        return v.isBool() && v.asBool();
    }
};

TEST_F(TipManagerTest, AMarkerIsCentredOverTheTargetOnTopOfTheStageWithInputOff) {
    auto t = target();
    auto m = marker(40, 20);
    TipManager::showTip("a", t, m);
    ASSERT_EQ(m->parent().get(), &stage());
    EXPECT_EQ(stage().getChildIndex(m.get()), stage().numChildren() - 1);
    EXPECT_DOUBLE_EQ(m->x(), 20 + 100 + 50);
    EXPECT_DOUBLE_EQ(m->y(), 10 + 200 + 30);
    EXPECT_DOUBLE_EQ(m->width(), 20);  // made as wide as it is high
    EXPECT_DOUBLE_EQ(m->height(), 20);
    EXPECT_FALSE(m->mouseEnabled());
    EXPECT_FALSE(m->mouseChildren());
}

TEST_F(TipManagerTest, AMarkerPutOnTheStageIsCorrectedForTheStretchedStage) {
    tc::GameInfo::stageScaleX = 2;
    tc::GameInfo::stageScaleY = 1;
    auto m = marker(20, 20);
    TipManager::showTip("a", target(), m);
    // A stage stretched to twice its width would show 20 units as 40, so the width is halved: 20 x
    // 1 / 2 = 10.
    EXPECT_DOUBLE_EQ(m->width(), 10);
    EXPECT_DOUBLE_EQ(m->height(), 20);
}

TEST_F(TipManagerTest, AMarkerAlreadyInAContainerStaysThereUncorrected) {
    tc::GameInfo::stageScaleX = 2;
    auto t = target();
    auto holder = std::make_shared<eng::Sprite>();
    holder->setX(50);
    holder->setY(50);
    stage().addChild(holder);
    auto m = marker(20, 20);
    // Having a parent before showTip is what keeps the marker off the stage's own child list and
    // free of the stretch correction.
    holder->addChild(m);
    TipManager::showTip("a", t, m);
    EXPECT_EQ(m->parent(), holder);
    // The target's middle, (170, 240) on the stage, expressed in the holder's coordinates.
    EXPECT_DOUBLE_EQ(m->x(), 170 - 50);
    EXPECT_DOUBLE_EQ(m->y(), 240 - 50);
    EXPECT_DOUBLE_EQ(m->width(), 20);
    // The second argument asks for the saved flag and the third for a fade. With both false the
    // marker is gone when the call returns.
    TipManager::removeTip("a", false, false);
    EXPECT_EQ(m->parent(), nullptr);
}

TEST_F(TipManagerTest, ASavedFlagStopsShowTipAndLeavesALiveHintAlone) {
    auto t = target();
    auto first = marker();
    TipManager::showTip("a", t, first);
    // Written directly to storage while the first hint is live: the flag is consulted when a hint
    // is to be shown and does not end one already there.
    tc::IO::writeData("TIP__a", true);
    auto second = marker();
    TipManager::showTip("a", t, second);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_TRUE(first->parent());
    // Any other saved value is no flag.
    tc::IO::writeData("TIP__b", eng::Value("true"));
    auto third = marker();
    TipManager::showTip("b", t, third);
    EXPECT_TRUE(third->parent());
}

TEST_F(TipManagerTest, ShowingANameAgainFadesTheOldMarkerOutWhileTheNewOneShows) {
    auto t = target();
    auto first = marker(20, 20);
    auto second = marker(20, 20);
    TipManager::showTip("a", t, first);
    TipManager::showTip("a", t, second);
    EXPECT_TRUE(second->parent());
    // Partway through the fade the old marker is still on the stage, paler and growing. After 550
    // ms it has left, at 1.5 times its size.
    world().advance(250);
    ASSERT_TRUE(first->parent());
    EXPECT_LT(first->alpha(), 1);
    EXPECT_GT(first->scaleX(), 1);
    world().advance(300);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NEAR(first->scaleX(), 1.5, 1e-9);
    // Only the new record is live.
    TipManager::removeTip("a", false, false);
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(TipManagerTest, NeverShowAgainIsWrittenOnlyForALiveHint) {
    auto t = target();
    // With no live hint under the name the call does nothing, not even write the flag, so an early
    // removal cannot block a hint that was never seen.
    TipManager::removeTip("a", true);
    EXPECT_FALSE(saved("a"));
    TipManager::showTip("a", t, marker());
    TipManager::removeTip("a", true);
    EXPECT_TRUE(saved("a"));
    auto m = marker();
    TipManager::showTip("a", t, m);
    EXPECT_EQ(m->parent(), nullptr);
}

TEST_F(TipManagerTest, DoNotShowAgainShowsThisHintButNoLaterOneOfTheRun) {
    auto t = target();
    auto first = marker();
    // The 0 sets no time limit, and true marks the name as used up for this run.
    TipManager::showTip("a", t, first, 0, true);
    EXPECT_TRUE(first->parent());
    TipManager::removeTip("a", false, false);
    auto second = marker();
    TipManager::showTip("a", t, second);
    EXPECT_EQ(second->parent(), nullptr);
    // The mark is held in memory; storage is left alone.
    EXPECT_FALSE(saved("a"));
}

TEST_F(TipManagerTest, ADelayedHintShowsLateAndARemovalWhileItWaitsKeepsItAway) {
    auto t = target();
    auto m = marker();
    TipManager::showTip("a", t, m, 0, false, 300);
    // 299 ms and then 1 ms pin the delay of 300 to the exact millisecond.
    world().advance(299);
    EXPECT_EQ(m->parent(), nullptr);
    world().advance(1);
    EXPECT_TRUE(m->parent());

    auto waiting = marker();
    TipManager::showTip("b", t, waiting, 0, false, 300);
    world().advance(100);
    // Removing the name while it waits cancels the pending show.
    TipManager::removeTip("b");
    world().advance(1000);
    EXPECT_EQ(waiting->parent(), nullptr);
}

TEST_F(TipManagerTest, TheShowTimeEndsWhateverHintOfTheNameIsLiveThen) {
    auto t = target();
    auto first = marker();
    TipManager::showTip("a", t, first, 5000);
    world().advance(2000);
    auto second = marker();
    TipManager::showTip("a", t, second);
    // The limit runs from the first call and belongs to the name: 2000 + 2999 = 4999 ms leaves the
    // second marker untouched, and the next millisecond starts its removal.
    world().advance(2999);
    EXPECT_EQ(second->alpha(), 1);
    world().advance(1);
    // The removal begins a fade, which needs a few frames before the alpha has moved.
    world().frames(3);
    EXPECT_LT(second->alpha(), 1);  // fading
    world().advance(600);
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(TipManagerTest, AnAutoRemovingClipMarkerEndsAtItsLastFrameAndAnyOtherMarkerStays) {
    auto t = target();
    auto clip = clipMarker(5);
    auto still = marker();
    // The last argument asks for removal at the end of the clip. A plain sprite has no last frame,
    // so for the second marker it changes nothing.
    TipManager::showTip("clip", t, clip, 0, false, 0, true);
    TipManager::showTip("still", t, still, 0, false, 0, true);
    world().frames(5);
    EXPECT_EQ(clip->currentFrame(), 5);
    world().frames(1);
    EXPECT_LT(clip->alpha(), 1);  // its fade began on the frame it showed its last frame
    world().advance(600);
    EXPECT_EQ(clip->parent(), nullptr);
    world().advance(5000);
    EXPECT_TRUE(still->parent());
}

TEST_F(TipManagerTest, RemoveAllTipEndsEverythingAtOnceAndWritesNothing) {
    auto t = target();
    auto shown = marker();
    auto waiting = marker();
    // A target of its own, so that the bounce does not move the one the other hints stand over.
    auto bouncer = target();
    double y0 = bouncer->y();
    TipManager::showTip("shown", t, shown);
    TipManager::showTip("waiting", t, waiting, 0, false, 500);
    TipManager::jumpTip("jump", bouncer);
    // Caught while the target is raised, so removeAllTip has a displacement to undo.
    world().advance(150);
    EXPECT_LT(bouncer->y(), y0);
    TipManager::removeAllTip();
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_DOUBLE_EQ(bouncer->y(), y0);
    // Long enough for both the 500 ms delay and the next bounce at 2300 ms to have come round, had
    // either survived.
    world().advance(3000);
    EXPECT_EQ(waiting->parent(), nullptr);
    EXPECT_DOUBLE_EQ(bouncer->y(), y0);
    for (const char* n : {"shown", "waiting", "jump"}) EXPECT_FALSE(saved(n)) << n;
}

TEST_F(TipManagerTest, AJumpTipBouncesEvery2Point3SecondsTenTimes) {
    auto bouncer = target();
    double y0 = bouncer->y();
    TipManager::jumpTip("jump", bouncer);
    // One bounce rises 50 units in 300 ms and is back down by 800 ms.
    world().advance(300);
    EXPECT_NEAR(bouncer->y(), y0 - 50, 1e-6);
    world().advance(500);
    EXPECT_NEAR(bouncer->y(), y0, 1e-6);
    // 1800 ms more brings the clock to 2600, the top of the second bounce, which began at 2300.
    world().advance(2300 - 800 + 300);
    EXPECT_NEAR(bouncer->y(), y0 - 50, 1e-6);
    // The tenth bounce begins at 9 x 2300 = 20700 ms, so all ten are over by now.
    world().advance(30000);
    EXPECT_NEAR(bouncer->y(), y0, 1e-6);
    // A removal mid-rise puts it back at once.
    TipManager::jumpTip("jump", bouncer);
    world().advance(100);
    TipManager::removeTip("jump");
    EXPECT_DOUBLE_EQ(bouncer->y(), y0);
    // A tween left running would move the target again after it had been put back.
    EXPECT_FALSE(eng::TweenManager::instance().isTweening(bouncer.get()));
}

TEST_F(TipManagerTest, RemoveTipByUIEndsTheHintOfThatMarker) {
    auto t = target();
    auto a = marker();
    auto b = marker();
    TipManager::showTip("a", t, a);
    TipManager::showTip("b", t, b);
    // Finds the hint by its marker instead of its name, and fades it out, hence the wait before
    // the check.
    TipManager::removeTipByUI(b.get());
    world().advance(600);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(a->parent());
}

TEST_F(TipManagerTest, TheHintsOfALevelLeaveTheStageWithTheLevel) {
    auto t = target();
    auto level = eng::Scope::create("level");
    auto shown = marker();
    auto fading = marker();
    auto waiting = marker();
    auto appWide = marker();
    TipManager::showTip("app", t, appWide);
    {
        // Hints started while the guard stands belong to the level's scope. The one shown above it
        // does not, and outlives the level.
        eng::ScopeGuard inLevel(level);
        TipManager::showTip("shown", t, shown);
        TipManager::showTip("fading", t, fading);
        TipManager::showTip("waiting", t, waiting, 0, false, 500);
        TipManager::showTip("once", t, marker(), 0, true);
    }
    TipManager::removeTip("fading");
    // Leaves the fade unfinished, so the cancel below meets a shown, a fading and a waiting hint
    // together.
    world().advance(100);
    ASSERT_TRUE(fading->parent());
    level->cancel();
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_EQ(fading->parent(), nullptr);
    world().advance(1000);
    EXPECT_EQ(waiting->parent(), nullptr);
    EXPECT_TRUE(appWide->parent());
    // The level's marks for the run ended with it: a replayed level shows the hint again.
    auto again = marker();
    TipManager::showTip("once", t, again);
    EXPECT_TRUE(again->parent());
}

TEST_F(TipManagerTest, AHintWithNowhereToStandEndsQuietly) {
    // Never added to a parent, so it has no place on the stage from which to position a marker.
    auto loose = std::make_shared<eng::Sprite>();
    auto m = marker();
    TipManager::showTip("a", loose, m);
    EXPECT_EQ(m->parent(), nullptr);
    // Nothing of it is left to remove or to write.
    TipManager::removeTip("a", true);
    EXPECT_FALSE(saved("a"));
}

}  // namespace
