/*
 * Drives treatment spots through a real CureModule and checks when one counts as caught, paused,
 * hidden or cleaned. A spot gets to its last frame in one of two ways: a tool is dragged onto it
 * and world frames are run, or the test sends the clip there directly, which cleans it with no
 * tool involved. Results are read from the spot's state, the clip's frame and the event lines the
 * fixture collects, so several tests call take() first to drop the lines of the set-up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "game/cure/CureFixture.h"
#include "modules/cure/CureItemProperty.h"

namespace {

using tc::CureEvent;
using tc::CureItemProperty;
using tc::CureItemStatus;
using tc::CureModule;
using Lines = std::vector<std::string>;

class CureItemTest : public test::CureFixture {
protected:
    // Made after the base constructor has loaded the main pack but before SetUp runs, so the
    // resets in SetUp happen with this module already in existence.
    std::shared_ptr<CureModule> module = std::make_shared<CureModule>();

    // Returns the message of the GameError that fn throws, or "no error" when it returns normally.
    // Another exception type is not caught here and fails the test.
    std::string gameError(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const eng::GameError& e) {
            return e.what();
        }
        return "no error";
    }
};

// The four steps of the drag end at (230, 220), the middle of the 60 by 40 spot, and only there
// does the 30-unit tool overlap it. The catch therefore falls on the last step and leaves the clip
// on frame 1 for the frame run below.
TEST_F(CureItemTest, AClipOfTwoFramesIsCleanedOnTheFirstFrameAfterItsCatch) {
    auto spotUi = spotClip("dirty1_1", 2, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    module->addCureItemUI(spotUi);
    module->addToolItemUI(toolUi);
    listen(module);
    pressAndMove(*toolUi, centre(*spotUi));
    take();
    std::vector<double> data;
    // Added after the catch, so it collects only what the single frame below reports: frame 2 of
    // 2, a share of 1.0.
    module->addEventListener(CureEvent::DIRTY_CLEANING_PROGRESS, eng::anonymous([&](eng::Event& e) {
                                 data.push_back(static_cast<CureEvent&>(e).data().asNumber());
                             }));
    world().frames(1);
    EXPECT_EQ(data, std::vector<double>{1.0});
    auto heard = take(true);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "dirtyCleaningProgress(dirty1_1)");
    EXPECT_EQ(heard[2], "dirtyCleaned(dirty1_1)");
    world().release(10, 10);
}

TEST_F(CureItemTest, ALevelThatMovesTheClipToItsEndCleansItWithSparkleAndSound) {
    auto spotUi = spotClip("dirty1_1", 6, 200, 200);
    auto spot = module->addCureItemUI(spotUi);
    EXPECT_EQ(spotUi->currentFrame(), 1);
    EXPECT_FALSE(spotUi->isPlaying());
    auto registry = tc::PropertyManager::current();
    std::size_t before = registry->size();
    int stageChildren = stage().numChildren();
    // Arriving on the last frame does the cleaning inside this call; no world frame is run before
    // the checks.
    spotUi->gotoAndStop(6);
    EXPECT_EQ(spot->status(), CureItemStatus::CLEANED);
    EXPECT_EQ(spot->cleanedTimes(), 1);
    EXPECT_TRUE(spot->cleaned());
    EXPECT_EQ(registry->size(), before + 1);         // the sparkle behaviour
    EXPECT_EQ(stage().numChildren(), stageChildren + 1);  // and its clip on top of the stage
    EXPECT_EQ(plays("EffectSound1_C"), 1u);

    // Switched off by the level: neither sparkle nor sound.
    auto quietUi = spotClip("dirty1_2", 6, 40, 40);
    // Both switches are changed after the first spot was cleaned and before this one is. The play
    // count stays at 1 because the log still holds the first spot's sound.
    module->showCleanedEffect = false;
    module->cureItemCleanedSound = nullptr;
    module->addCureItemUI(quietUi);
    before = registry->size();
    quietUi->gotoAndStop(6);
    EXPECT_EQ(registry->size(), before);
    EXPECT_EQ(plays("EffectSound1_C"), 1u);
}

TEST_F(CureItemTest, ACleanedSpotArrivingAtItsEndAgainIsIgnoredByItselfButHeardByTheModuleAndItsTools) {
    auto spotUi = spotClip("dirty1_1", 3, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    auto spot = module->addCureItemUI(spotUi);
    module->addToolItemUI(toolUi);
    listen(module);
    pressAndMove(*toolUi, centre(*spotUi));
    world().frames(2);
    world().release(10, 10);
    ASSERT_EQ(spot->cleanedTimes(), 1);
    // Drops the lines of the real cleaning, so that what is heard below comes from the second
    // arrival alone.
    take();
    spotUi->gotoAndStop(1);
    spotUi->gotoAndStop(3);
    EXPECT_EQ(spot->cleanedTimes(), 1);
    EXPECT_EQ(plays("EffectSound1_C"), 1u);
    // No "dirtyReleased" or "toolCurrentDirtyChange" line appears, because the tool let go of this
    // spot at the first cleaning and holds none now.
    EXPECT_EQ(take(), (Lines{"dirtyCleaned(dirty1_1)", "moduleAllDirtyCleaned", "toolAllDirtyCleaned(dirty1_1)"}));
}

// The second name field, "$0$1", asks for the reset. Two frames take the clip from 1 to 3, where
// it is counted and put back on frame 1 with status NORMAL, while cleaned() stays true.
TEST_F(CureItemTest, AResetWhenCleanedSpotCountsEveryCleaningAndStandsReadyAgain) {
    auto spotUi = spotClip("dirty1_1$0$1", 3, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    auto spot = module->addCureItemUI(spotUi);
    module->addToolItemUI(toolUi);
    pressAndMove(*toolUi, centre(*spotUi));
    world().frames(2);
    EXPECT_EQ(spot->cleanedTimes(), 1);
    EXPECT_EQ(spot->status(), CureItemStatus::NORMAL);
    EXPECT_EQ(spotUi->currentFrame(), 1);
    EXPECT_TRUE(spot->cleaned());
    // Still under the held tool, it is caught again on the next frame and cleaned again.
    world().frames(3);
    EXPECT_EQ(spot->cleanedTimes(), 2);
    world().release(10, 10);
}

// Hiding rewinds the clip from frame 2 to 1 and reports progress 1 whatever the frame. Shown
// again, it reports the frame share, 1 / 4 = 0.25, and the tool already resting on it catches it
// on the next frame without a further move.
TEST_F(CureItemTest, AHiddenSpotHasFullProgressAndIsNeverCaught) {
    auto spotUi = spotClip("dirty1_1", 4, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    auto spot = module->addCureItemUI(spotUi);
    auto tool = module->addToolItemUI(toolUi);
    spotUi->gotoAndStop(2);
    spot->setAvailable(false);
    EXPECT_FALSE(spotUi->visible());
    EXPECT_EQ(spotUi->currentFrame(), 1);
    EXPECT_EQ(spot->cleanedProgress(), 1);
    pressAndMove(*toolUi, centre(*spotUi));
    EXPECT_EQ(tool->currentCureItem(), nullptr);
    spot->setAvailable(true);
    EXPECT_DOUBLE_EQ(spot->cleanedProgress(), 0.25);
    world().frames(1);
    EXPECT_EQ(tool->currentCureItem(), spot);
    world().release(10, 10);
}

// Cleaning a hides and rewinds it and shows b, which is not clean yet, so the module does not
// complete. Cleaning b brings a back as CLEANED and hides b, which then counts as clean, and
// completion is reported once.
TEST_F(CureItemTest, PairedSpotsTakeTurnsAndThePartnerCountsCleanOnlyWhileHidden) {
    auto aUi = spotClip("dirty1_1", 3, 200, 200);
    auto bUi = spotClip("dirty1_2", 3, 200, 200);
    auto a = module->addCureItemUI(aUi);
    auto b = module->addCureItemUI(bUi);
    b->setAvailableAfter(a);
    EXPECT_FALSE(b->available());
    EXPECT_FALSE(bUi->visible());
    int completions = 0;
    module->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::anonymous([&](eng::Event&) { ++completions; }));

    aUi->gotoAndStop(3);
    EXPECT_FALSE(aUi->visible());
    EXPECT_EQ(aUi->currentFrame(), 1);
    EXPECT_TRUE(bUi->visible());
    EXPECT_FALSE(b->cleaned());
    EXPECT_EQ(completions, 0);

    bUi->gotoAndStop(3);
    EXPECT_TRUE(aUi->visible());
    EXPECT_EQ(a->status(), CureItemStatus::CLEANED);
    EXPECT_FALSE(bUi->visible());
    EXPECT_EQ(bUi->currentFrame(), 1);
    EXPECT_TRUE(b->cleaned());
    EXPECT_EQ(completions, 1);

    // A partner can be set once: even the same spot is refused, and the first link stays. On a,
    // which has no partner yet, null is refused with a different message.
    EXPECT_EQ(gameError([&] { b->setAvailableAfter(a); }), "You can not reset this value!");
    EXPECT_EQ(b->availableAfter(), a);
    EXPECT_EQ(gameError([&] { a->setAvailableAfter(nullptr); }), "不可以为空");
}

// The pairing must look at the partner's present state, since a partner cleaned earlier sends no
// further event that would reveal the spot.
TEST_F(CureItemTest, PairingAfterAnAlreadyCleanedPartnerShowsTheSpotAtOnce) {
    auto aUi = spotClip("dirty1_1", 3, 200, 200);
    auto a = module->addCureItemUI(aUi);
    auto b = module->addCureItemUI(spotClip("dirty1_2", 3, 200, 200));
    aUi->gotoAndStop(3);
    b->setAvailableAfter(a);
    EXPECT_TRUE(b->available());
    EXPECT_TRUE(b->ui()->visible());
}

// Catches a 90-frame spot that pauses while the pointer rests, holding the tool at (230, 220).
class StayTest : public CureItemTest {
protected:
    // Two steps put the tool on the spot at the second one. With 90 frames the clip cannot reach
    // its end during the samples, so a clip that stands still has been paused and not finished.
    void SetUp() override {
        CureItemTest::SetUp();
        spotUi = spotClip("dirty1_1", 90, 200, 200);
        toolUi = toolClip("tool1", 60, 420);
        spot = module->addCureItemUI(spotUi, CureItemProperty::STOP_CLEAN_WHEN_STAY);
        module->addToolItemUI(toolUi);
        pressAndMove(*toolUi, {230, 220}, 2);
        ASSERT_EQ(spot->status(), CureItemStatus::CLEANING);
    }
    // Advances to just past the next stay sample.
    void nextSample() { world().advance(500); }
    // Itself runs two frames, so it moves the clip on when it is playing. A clip that wrapped back
    // to an earlier frame would read as not playing.
    bool playsOn() {
        int f = spotUi->currentFrame();
        world().frames(2);
        return spotUi->currentFrame() > f;
    }
    eng::TimelineClipPtr spotUi, toolUi;
    tc::CureItemPtr spot;
};

TEST_F(StayTest, ARestingPointerPausesAndOnlyAMoveOfFiveUnitsResumes) {
    nextSample();
    EXPECT_FALSE(playsOn());
    EXPECT_EQ(spot->status(), CureItemStatus::CLEANING);
    // 4.9 units from the resting point is too little to resume. The next move, to 239.9, is 5
    // units from here and 9.9 from the start.
    world().move(234.9, 220);
    nextSample();
    EXPECT_FALSE(playsOn());
    world().move(239.9, 220);
    nextSample();
    EXPECT_TRUE(playsOn());
    world().release(239.9, 220);
}

TEST_F(StayTest, AMovingPointerKeepsItPlaying) {
    for (int i = 1; i <= 3; ++i) {
        // Each step is 6 units, to x 236, 242 and 248, so every sample finds the pointer moved far
        // enough.
        world().move(230 + 6 * i, 220);
        nextSample();
        EXPECT_TRUE(playsOn()) << i;
    }
    world().release(10, 10);
}

TEST_F(StayTest, TheStayTimerStopsWhenTheSpotIsResetHiddenOrTakenOffTheStage) {
    spot->reset();
    // A move this long would resume a paused spot at the next sample, so a timer still running
    // would show as a playing clip. The point also lies clear of the spot, so the tool does not
    // catch it again.
    world().move(300, 300);
    nextSample();
    nextSample();
    EXPECT_EQ(spotUi->currentFrame(), 1);
    EXPECT_FALSE(spotUi->isPlaying());

    world().move(230, 220);
    world().frames(1);
    ASSERT_EQ(spot->status(), CureItemStatus::CLEANING);
    spot->setAvailable(false);
    world().move(300, 300);
    nextSample();
    EXPECT_FALSE(spotUi->isPlaying());

    spot->setAvailable(true);
    world().move(230, 220);
    world().frames(1);
    ASSERT_EQ(spot->status(), CureItemStatus::CLEANING);
    // Let go: the spot stays caught and plays on, and the resting pointer would pause it.
    world().release(230, 220);
    stage().removeChild(spotUi);
    nextSample();
    nextSample();
    EXPECT_TRUE(playsOn());
}

// Frame 1 is also the last frame here, so standing on it must not count as an arrival. Three idle
// frames show that it waits for a tool.
TEST_F(CureItemTest, AOneFrameSpotWaitsForACatchAndIsCleanedOnTheNextFrame) {
    auto spotUi = spotClip("dirty1_1", 1, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    auto spot = module->addCureItemUI(spotUi);
    module->addToolItemUI(toolUi);
    world().frames(3);
    EXPECT_EQ(spot->status(), CureItemStatus::NORMAL);
    pressAndMove(*toolUi, centre(*spotUi));
    world().frames(1);
    EXPECT_EQ(spot->status(), CureItemStatus::CLEANED);
    world().release(10, 10);
}

TEST_F(CureItemTest, TheEditorsScriptOnTheLastFrameIsReplaced) {
    auto spotUi = spotClip("dirty1_1", 3, 200, 200);
    int editorRuns = 0;
    // Set before the spot is added, because adding it puts the module's own action on the last
    // frame in place of this one.
    spotUi->setFrameAction(3, [&] { ++editorRuns; });
    auto spot = module->addCureItemUI(spotUi);
    spotUi->gotoAndStop(3);
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(spot->status(), CureItemStatus::CLEANED);
}

}  // namespace
