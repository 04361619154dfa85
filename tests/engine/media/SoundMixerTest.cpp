/*
 * Checks how the mixer runs channels: when they end, how repeats, stops and cancelled scopes act
 * on them, and what the play log records. The worlds use a clock moved by hand through advance(),
 * so an end can be tested to the millisecond. A CompletionCounter on a channel tells a natural
 * end, which raises its count, from a stop or a cancel, which must not. The mixer is shared by the
 * whole process, so a new world has to clear it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

using namespace eng;

TEST(SoundMixer, ANullBackendChannelCompletesAfterTheSoundsLengthInVirtualTime) {
    test::SoundWorld world;
    auto ding = test::makeSound("ding", 500);
    auto ch = ding->play();
    ASSERT_TRUE(ch);
    test::CompletionCounter done(ch);
    // One millisecond short of the 500 ms the channel must still play; the next one ends it, which
    // pins the end to the exact length.
    world.advance(499);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(done.count, 0);
    world.advance(1);
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(done.count, 1);
    world.advance(2000);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(world.mixer().activeChannels().empty());
}

TEST(SoundMixer, StartAndLoopsSetHowLongAChannelPlays) {
    struct Case {
        const char* what;
        double startMs;
        int loops;
        double playsMs;
    };
    // The time played is (length - start) * (loops + 1), with a negative start taken as 0. From
    // 100 ms with one repeat, the 400 ms sound plays 300 * 2 = 600 ms.
    const Case cases[] = {
        {"once", 0, 0, 400},
        {"two extra repeats", 0, 2, 1200},
        {"from 100 ms, each repeat from there too", 100, 1, 600},
        {"a negative start is the beginning", -50, 0, 400},
        {"a start past the end ends at once", 900, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::SoundWorld world;
        auto ch = test::makeSound("s", 400)->play(c.startMs, c.loops);
        ASSERT_TRUE(ch);
        EXPECT_EQ(ch->loops(), c.loops);
        test::CompletionCounter done(ch);
        // The counter is attached after play() returns, so even a channel with nothing to play
        // must send its completion on a later turn of the clock; sent inside play(), it would be
        // missed and the count would stay 0.
        if (c.playsMs > 0) {
            world.advance(c.playsMs - 1);
            EXPECT_EQ(done.count, 0);
        }
        world.advance(1);
        EXPECT_EQ(done.count, 1);
    }
}

TEST(SoundMixer, LoopingForeverNeverCompletesAndStopSendsNoCompletion) {
    test::SoundWorld world;
    auto music = test::makeSound("music", 300);
    auto loop = music->play(0, -1);
    auto once = music->play();
    test::CompletionCounter loopDone(loop), onceDone(once);
    world.advance(100);
    once->stop();
    // The loop passes its 300 ms end about 200 times here, and once is well past its natural end,
    // so a completion sent per repeat or left pending by stop() would show.
    world.advance(60000);
    EXPECT_TRUE(loop->playing());
    EXPECT_EQ(loopDone.count, 0);
    EXPECT_FALSE(once->playing());
    EXPECT_EQ(onceDone.count, 0);
    loop->stop();
    loop->stop();  // twice is harmless
    EXPECT_TRUE(world.mixer().activeChannels().empty());
}

TEST(SoundMixer, StopAllStopsEverySoundMusicIncluded) {
    test::SoundWorld world;
    // This is the largest 32-bit int, so adding the first play to the repeat count in int
    // arithmetic would overflow.
    auto music = test::makeSound("music", 3000)->play(0, 2147483647);
    auto effect = test::makeSound("effect", 200)->play();
    SoundEffectManager::instance().registerSound("fx", test::makeSound("fx", 200));
    auto managed = SoundEffectManager::instance().playLooped("fx");
    test::CompletionCounter musicDone(music), effectDone(effect);
    ASSERT_EQ(world.mixer().activeChannels().size(), 3u);
    world.mixer().stopAll();
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(effect->playing());
    EXPECT_FALSE(managed->playing());
    EXPECT_TRUE(world.mixer().activeChannels().empty());
    world.advance(1000);
    EXPECT_EQ(musicDone.count + effectDone.count, 0);
    // The mixer plays on afterwards.
    EXPECT_TRUE(test::makeSound("next", 100)->play()->playing());
}

TEST(SoundMixer, VolumesAreClampedAndTweenable) {
    test::SoundWorld world;
    auto s = test::makeSound("s", 1000);
    EXPECT_EQ(s->play(0, 0, 3)->volume(), 1);
    EXPECT_EQ(s->play(0, 0, -1)->volume(), 0);
    // NaN compares false with every number and can slip through a plain clamp; here it has to come
    // out as silence.
    EXPECT_EQ(s->play(0, 0, std::nan(""))->volume(), 0);
    auto ch = s->play(0, 0, 0.25);
    EXPECT_EQ(ch->volume(), 0.25);
    EXPECT_TRUE(ch->setProperty("volume", 0.5));
    double v = 0;
    EXPECT_TRUE(ch->getProperty("volume", v));
    EXPECT_EQ(v, 0.5);
    // A name the channel does not offer is answered with false.
    EXPECT_FALSE(ch->setProperty("x", 1));
    world.mixer().setMasterVolume(0.3);
    EXPECT_EQ(world.mixer().masterVolume(), 0.3);
    EXPECT_EQ(ch->volume(), 0.5);  // the channel keeps its own volume under the master
    world.mixer().setMasterVolume(7);
    EXPECT_EQ(world.mixer().masterVolume(), 1);
}

TEST(SoundMixer, NoFreeVoiceGivesNull) {
    test::SoundWorld world;
    auto s = test::makeSound("s", 100);
    std::vector<SoundChannelPtr> held;
    // Endless plays take all the voices, so one more play() gives null. Stopping one channel must
    // free its voice at once, as the clock does not move before the next play.
    for (int i = 0; i < SoundMixer::VOICES; ++i) held.push_back(s->play(0, -1));
    for (auto& ch : held) ASSERT_TRUE(ch);
    EXPECT_EQ(s->play(), nullptr);
    held.front()->stop();
    EXPECT_TRUE(s->play());
}

TEST(SoundMixer, CancellingAModuleScopeStopsOnlyItsChannels) {
    test::SoundWorld world;
    auto s = test::makeSound("s", 1000);
    auto shell = s->play(0, -1);
    ScopePtr level = Scope::create("level");
    ScopePtr panel = Scope::create("panel", level);
    auto orphanParent = Scope::create("game");
    auto bare = std::make_shared<Scope>("bare", orphanParent);  // made without create: hears no cancel itself
    SoundChannelPtr inLevel, inPanel, inBare;
    {
        // A channel belongs to the scope that is current when it starts, and the guard sets that
        // scope for its block. Cancelling level therefore reaches its child panel too, but not
        // shell, started outside the guards, nor bare, which hangs under another parent.
        ScopeGuard g(level);
        inLevel = s->play(0, -1);
    }
    {
        ScopeGuard g(panel);
        inPanel = s->play();
    }
    {
        ScopeGuard g(bare);
        inBare = s->play(0, -1);
    }
    test::CompletionCounter panelDone(inPanel);
    level->cancel();
    EXPECT_FALSE(inLevel->playing());
    EXPECT_FALSE(inPanel->playing());
    EXPECT_TRUE(shell->playing());
    EXPECT_TRUE(inBare->playing());
    // As bare hears no cancel itself, its channel has to follow the cancel of the parent scope.
    orphanParent->cancel();
    EXPECT_FALSE(inBare->playing());
    // This goes past the 1000 ms that the panel's single play would have lasted, so a completion
    // left behind by the cancel would be counted.
    world.advance(2000);
    EXPECT_EQ(panelDone.count, 0);
    EXPECT_TRUE(shell->playing());

    // A sound asked for by a module that is already unloaded does not start.
    ScopeGuard g(level);
    auto late = s->play();
    // The caller gets a channel that has already stopped, not null, so null is not the sign of a
    // cancelled scope.
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->playing());
}

TEST(SoundMixer, PlayLogNamesWhatStartedInOrder) {
    test::SoundWorld world;
    auto a = test::makeSound("click", 50);
    auto b = test::makeSound("spark", 50);
    a->play();
    b->play();
    a->play();
    EXPECT_EQ(world.log(), (std::vector<std::string>{"click", "spark", "click"}));
    world.mixer().clearPlayLog();
    EXPECT_TRUE(world.log().empty());
}

TEST(SoundMixer, CompletionMayStartTheNextSound) {
    test::SoundWorld world;
    auto intro = test::makeSound("intro", 200);
    auto loop = test::makeSound("loop", 300);
    SoundChannelPtr next;
    auto ch = intro->play();
    // The listener starts a channel from inside the completion of another, so the mixer has to
    // cope with its channels changing while it sends the event.
    ch->addEventListener(Event::SOUND_COMPLETE, anonymous([&](Event&) { next = loop->play(0, -1); }));
    world.advance(200);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->playing());
    EXPECT_EQ(world.log(), (std::vector<std::string>{"intro", "loop"}));
}

TEST(SoundMixer, AFreshWorldStartsWithoutTheLastWorldsSounds) {
    auto s = test::makeSound("s", 100);
    {
        // A plain TestWorld is used on purpose: SoundWorld resets the mixer itself and would hide
        // a TestWorld that does not. The sound is made before both worlds and must still play and
        // complete on the second one's clock.
        test::TestWorld first;
        s->play(0, -1);
        EXPECT_EQ(SoundMixer::instance().activeChannels().size(), 1u);
    }
    test::TestWorld second;
    EXPECT_TRUE(SoundMixer::instance().activeChannels().empty());
    EXPECT_TRUE(SoundMixer::instance().playLog().empty());
    auto ch = s->play();
    test::CompletionCounter done(ch);
    second.advance(100);
    EXPECT_EQ(done.count, 1);
}
