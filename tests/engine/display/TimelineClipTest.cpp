/*
 * Checks how a timeline clip moves through its frames, runs frame actions and places its children.
 * The tests step time with the world's frames call: a playing clip moves on, enterFrame is sent,
 * and then the action of the frame it stands on runs. A clip's first step does not move it, so
 * after n steps an undisturbed clip has advanced n - 1 frames, looping at the end. A goto from
 * code takes effect at once and does not wait for the next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/TimelineClip.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// A clip of n frames whose every frame action logs "a<frame>".
TimelineClipPtr loggingClip(int frames, Log& log) {
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(frames);
    // f is copied into each action, since the loop has ended by the time one runs. The log is held
    // by reference and must outlive the clip's last step.
    for (int f = 1; f <= frames; ++f) clip->setFrameAction(f, [&log, f] { log.push_back("a" + std::to_string(f)); });
    return clip;
}

}  // namespace

TEST(TimelineClip, ATwoFrameClipRunsEachActionAfterThatFramesEnterFrame) {
    test::TestWorld world;
    Log log;
    auto clip = loggingClip(2, log);
    world.stage().addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME, on(clip.get(), "ef", [&](Event&) {
                               log.push_back("ef" + std::to_string(clip->currentFrame()));
                           }));
    EXPECT_TRUE(log.empty());  // frame 1's action waits for the first frame
    world.frames(3);
    // The first step stays on frame 1, the second reaches 2 and the third loops back to 1. The
    // listener sees the new frame number before that frame's action runs.
    EXPECT_EQ(log, (Log{"ef1", "a1", "ef2", "a2", "ef1", "a1"}));
}

TEST(TimelineClip, ANewClipStandsOnFrameOneAndPlaysUnlessFrameOneStopsIt) {
    test::TestWorld world;
    auto playing = std::make_shared<TimelineClip>();
    playing->setTotalFrames(3);
    auto stopping = std::make_shared<TimelineClip>();
    stopping->setTotalFrames(3);
    stopping->setFrameAction(1, [&] { stopping->stop(); });
    EXPECT_EQ(playing->currentFrame(), 1);
    EXPECT_TRUE(playing->isPlaying());

    world.frames(1);
    EXPECT_EQ(playing->currentFrame(), 1);
    EXPECT_EQ(stopping->currentFrame(), 1);
    EXPECT_FALSE(stopping->isPlaying());
    world.frames(1);
    EXPECT_EQ(playing->currentFrame(), 2);  // off the display list, too
    world.frames(2);
    EXPECT_EQ(playing->currentFrame(), 1);  // loops
    EXPECT_EQ(stopping->currentFrame(), 1);
}

TEST(TimelineClip, CurrentFrameLabelIsOnlyTheLabelOfThisExactFrame) {
    test::TestWorld world;
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(5);
    clip->addLabel("getInto", 2);
    clip->addLabel("getOut", 4);
    struct Case {
        int frame;
        const char* exact;
        const char* latest;
    };
    const Case cases[] = {{1, "", ""}, {2, "getInto", "getInto"}, {3, "", "getInto"}, {4, "getOut", "getOut"}, {5, "", "getOut"}};
    for (const auto& c : cases) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentFrameLabel(), c.exact) << c.frame;
        EXPECT_EQ(clip->currentLabel(), c.latest) << c.frame;
    }
    EXPECT_EQ(clip->frameOfLabel("getOut"), 4);
    // Frames count from 1, so 0 can stand for an unknown label.
    EXPECT_EQ(clip->frameOfLabel("nope"), 0);
    clip->gotoAndStop("getInto");
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndStop("nope");  // an unknown label leaves the clip where it is
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(TimelineClip, AGotoFromCodeRunsTheTargetActionAtOnceAndAGotoToTheCurrentFrameRunsNothing) {
    test::TestWorld world;
    Log log;
    auto clip = loggingClip(4, log);
    clip->addLabel("three", 3);
    world.frames(1);
    ASSERT_EQ(log, (Log{"a1"}));
    log.clear();

    clip->gotoAndStop(3);
    EXPECT_EQ(log, (Log{"a3"}));
    EXPECT_FALSE(clip->isPlaying());
    world.frames(2);
    EXPECT_EQ(log, (Log{"a3"}));  // stopped: nothing more
    clip->gotoAndStop(3);
    // The clip already stands on frame 3, so the goto only starts it playing again and a3 is not
    // logged a second time. The next step moves on to a4.
    clip->gotoAndPlay("three");
    EXPECT_EQ(log, (Log{"a3"}));
    EXPECT_TRUE(clip->isPlaying());
    world.frames(1);
    EXPECT_EQ(log, (Log{"a3", "a4"}));

    // Code may replace a frame's action.
    clip->setFrameAction(1, [&] { log.push_back("new1"); });
    world.frames(1);
    EXPECT_EQ(log.back(), "new1");
    // A null action clears the frame. The clip still reaches frame 2, but the last entry in the
    // log stays new1.
    clip->setFrameAction(2, nullptr);
    world.frames(1);
    EXPECT_EQ(log.back(), "new1");
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(TimelineClip, AGotoInsideEnterFrameReplacesTheFrameTheClipJustReached) {
    test::TestWorld world;
    Log log;
    auto clip = loggingClip(5, log);
    world.frames(1);
    log.clear();
    auto probe = std::make_shared<Sprite>();
    probe->addEventListener(Event::ENTER_FRAME, on(probe.get(), "ef", [&](Event&) {
                                // The clip has already moved to frame 2 when this runs, but its
                                // action is still due. The goto runs a5 at once and cancels a2,
                                // and the stopped clip adds nothing in the second step.
                                if (clip->currentFrame() == 2) clip->gotoAndStop(5);
                            }));
    world.frames(2);
    EXPECT_EQ(log, (Log{"a5"}));  // frame 2's action never runs
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST(TimelineClip, NamedChildrenAreOneObjectAcrossTheFramesWhereTheyAppear) {
    test::TestWorld world;
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(4);
    auto back = std::make_shared<Sprite>();
    back->setName("back");
    auto hand = std::make_shared<Sprite>();
    hand->setName("hand");
    // The numbers are first frame, last frame and depth. The hand is registered before the back
    // but has the higher depth, so the child order checked at the end must come from depth, not
    // from the order of the calls.
    clip->addTimelineChild(hand, 2, 3, 1);
    clip->addTimelineChild(back, 1, 4, 0);
    world.stage().addChild(clip);
    int addedToStage = 0;
    hand->addEventListener(Event::ADDED_TO_STAGE, on(hand.get(), "s", [&](Event&) { ++addedToStage; }));

    std::vector<DisplayObject*> seen;
    for (int i = 0; i < 7; ++i) {
        world.frames(1);
        seen.push_back(clip->getChildByName("hand").get());
    }
    // Frames 1 2 3 4 1 2 3: the same hand each time it is there, placed above the back by depth.
    std::vector<DisplayObject*> want{nullptr, hand.get(), hand.get(), nullptr, nullptr, hand.get(), hand.get()};
    EXPECT_EQ(seen, want);
    // In seven steps the hand enters twice, at frame 2 of each loop. Staying on for frame 3 does
    // not add it again.
    EXPECT_EQ(addedToStage, 2);
    EXPECT_EQ(clip->getChildIndex(back.get()), 0);
    EXPECT_EQ(clip->getChildIndex(hand.get()), 1);
}

TEST(TimelineClip, ChildrenThatCodeTakesOverStayWithCode) {
    test::TestWorld world;
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(4);
    auto tool = std::make_shared<Sprite>();
    tool->setName("tool1");
    auto drifter = std::make_shared<Sprite>();
    clip->addTimelineChild(tool, 1, 4, 1);
    TimelineKey k1, k4;
    k1.frame = 1;
    k1.tween = true;
    k4.frame = 4;
    k4.x = 30;
    clip->addTimelineChild(drifter, 1, 4, 0, {k1, k4});
    world.stage().addChild(clip);

    world.frames(2);
    // Frame 2 is one third of the way from frame 1 to frame 4, so x is a third of 30.
    EXPECT_DOUBLE_EQ(drifter->x(), 10);  // moves along its keys
    world.stage().addChild(tool);        // a level takes the tool out of its strip
    drifter->setY(77);                   // and places the drifter itself
    // Five more steps end on frame 3, where the keys would give x = 20. Setting y alone is enough
    // to release the whole child, so x stays at 10 too.
    world.frames(5);
    EXPECT_EQ(tool->parentRaw(), &world.stage());
    EXPECT_DOUBLE_EQ(drifter->x(), 10);
    EXPECT_DOUBLE_EQ(drifter->y(), 77);

    // Removed by code and kept: the timeline does not put it back.
    auto other = std::make_shared<Sprite>();
    clip->addTimelineChild(other, 1, 4, 2);
    clip->removeChild(other);
    // Four steps are one full loop, so the playhead passes every frame on which other was due to
    // appear.
    world.frames(4);
    EXPECT_EQ(other->parentRaw(), nullptr);
}

TEST(TimelineClip, ActionsThatSendEachOtherBackAndForthDoNotHangOrCrash) {
    test::TestWorld world;
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(2);
    int runs = 0;
    clip->setFrameAction(1, [&] {
        ++runs;
        clip->gotoAndPlay(2);
    });
    clip->setFrameAction(2, [&] {
        ++runs;
        clip->gotoAndPlay(1);
    });
    world.frames(3);
    // Each goto runs the other action at once, so the two nest without an end of their own. The
    // bounds ask only that the chain is cut off somewhere and leave the exact limit open.
    EXPECT_GT(runs, 2);
    EXPECT_LT(runs, 200);
}

TEST(TimelineClip, AClipDroppedByItsOwnActionDoesNotStopTheOthers) {
    test::TestWorld world;
    // Counted from here: clips that earlier tests' singletons still hold may be playing too.
    const std::size_t before = TimelineClip::playingClipCount();
    auto holder = std::make_shared<Sprite>();
    world.stage().addChild(holder);
    auto doomed = std::make_shared<TimelineClip>();
    doomed->setTotalFrames(2);
    // The action holds doomed by reference, not by a shared pointer of its own, so the reset
    // really drops the last outside owner while the action is still running.
    doomed->setFrameAction(2, [&] {
        holder->removeChild(doomed);
        doomed.reset();
    });
    holder->addChild(doomed);
    auto other = std::make_shared<TimelineClip>();
    other->setTotalFrames(10);
    world.frames(4);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(other->currentFrame(), 4);
    EXPECT_EQ(TimelineClip::playingClipCount(), before + 1);
}

TEST(TimelineClip, AnAbsurdFrameCountFromBrokenArtCostsNothing) {
    test::TestWorld world;
    Log log;
    auto clip = std::make_shared<TimelineClip>();
    // Still fits in an int, but storage or loops that grow with the frame count would not cope.
    // Only the frames that carry an action may cost anything.
    clip->setTotalFrames(2'000'000'000);
    clip->setFrameAction(1'999'999'999, [&] { log.push_back("far"); });
    clip->gotoAndStop(1'999'999'999);
    EXPECT_EQ(log, (Log{"far"}));
    clip->setTotalFrames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    // Cutting the clip to 3 frames has already put it on frame 3, and a goto to the current frame
    // runs nothing. Going by way of frame 1 makes the second goto a real move.
    clip->gotoAndStop(1);
    clip->gotoAndStop(3);
    EXPECT_EQ(log.size(), 1u);  // the action beyond the new end is gone
}
