/*
 * Checks the manager that keeps sounds under string ids and starts channels from them. Each case
 * gets a fresh silent world and moves its clock by hand, so when a channel ends depends on the
 * milliseconds advanced and not on real time. The tests register sounds, play them by id, then
 * look at the returned channels or at the mixer's play log.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"

using namespace eng;

namespace {

struct EffectsTest : ::testing::Test {
    test::SoundWorld world;
    // The manager is one shared instance for the whole process; world, built first, empties it so
    // that ids of an earlier case are gone.
    SoundEffectManager& fx = SoundEffectManager::instance();
};

}  // namespace

TEST_F(EffectsTest, RegisteringAnIdAgainReplacesItsSound) {
    fx.registerSound("spray", test::makeSound("spray_old", 300));
    fx.registerSound("spray", test::makeSound("spray_new", 300));
    EXPECT_TRUE(fx.has("spray"));
    EXPECT_EQ(fx.sound("spray")->name(), "spray_new");
    fx.play("spray");
    EXPECT_EQ(world.log(), std::vector<std::string>{"spray_new"});
    // Registering null takes the id away, after which playing it gives null just like an id that
    // was never there.
    fx.registerSound("spray", nullptr);
    EXPECT_FALSE(fx.has("spray"));
    EXPECT_EQ(fx.play("spray"), nullptr);
    EXPECT_EQ(fx.play("never_registered"), nullptr);
    EXPECT_EQ(fx.playLooped("never_registered"), nullptr);
}

TEST_F(EffectsTest, PlaysOverlapAndLoopedPlaysGoOn) {
    fx.registerSound("pop", test::makeSound("pop", 300));
    fx.registerSound("bg", test::makeSound("bg", 300));
    auto first = fx.play("pop", 0.5);
    world.advance(100);
    auto second = fx.play("pop");
    auto looped = fx.playLooped("bg");
    ASSERT_TRUE(first && second && looped);
    EXPECT_EQ(first->volume(), 0.5);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(second->playing());
    // The clock now stands at 300 ms: first, started at 0, ends here, while second, started at
    // 100, runs until 400.
    world.advance(200);
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());
    world.advance(10000);
    EXPECT_FALSE(second->playing());
    EXPECT_TRUE(looped->playing());
    EXPECT_EQ(looped->loops(), -1);
}

TEST_F(EffectsTest, StopByIdStopsEveryChannelOfThatIdOnly) {
    fx.registerSound("a", test::makeSound("a", 1000));
    fx.registerSound("b", test::makeSound("b", 1000));
    auto a1 = fx.play("a"), a2 = fx.playLooped("a"), b1 = fx.play("b");
    fx.stop("a");
    EXPECT_FALSE(a1->playing());
    EXPECT_FALSE(a2->playing());
    EXPECT_TRUE(b1->playing());
    fx.stop("unknown");
    EXPECT_TRUE(b1->playing());
}

TEST_F(EffectsTest, StopAllStopsOnlyTheManagersOwnChannels) {
    auto music = test::makeSound("music", 1000);
    fx.registerSound("music", music);
    fx.registerSound("tap", test::makeSound("tap", 1000));
    auto direct = music->play(0, -1);  // the same sound, played outside the manager
    auto managed = fx.playLooped("music");
    auto tap = fx.play("tap");
    // direct and managed share one Sound object, so stopping by sound would silence both; the
    // manager has to go by the channels it started.
    fx.stopAll();
    EXPECT_FALSE(managed->playing());
    EXPECT_FALSE(tap->playing());
    EXPECT_TRUE(direct->playing());
    // The ids stay registered and play again.
    EXPECT_TRUE(fx.play("tap")->playing());
}

TEST_F(EffectsTest, AChannelOfAReplacedSoundStillStopsWithItsId) {
    fx.registerSound("voice", test::makeSound("hello", 1000));
    auto old = fx.playLooped("voice");
    fx.registerSound("voice", test::makeSound("bye", 1000));
    // The id now names another sound, so the old channel can be found only by the id it was
    // started under.
    fx.stop("voice");
    EXPECT_FALSE(old->playing());
}
