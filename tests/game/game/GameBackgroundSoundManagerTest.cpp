/*
 * Checks a stack of background music in which the top entry is the one that plays. Pushing stops
 * what is sounding and starts the new music; popping the top starts the entry below again. The
 * volume is a master setting that acts on the playing channel and on later pushes. The tests
 * compare the channels they are given and count the plays of each sound, which tells a restart
 * from music that simply went on.
 */
#include <gtest/gtest.h>

#include "game/GameBackgroundSoundManager.h"
#include "game/property/PropertyFixture.h"

namespace {

using tc::GameBackgroundSoundManager;

class MusicStackTest : public test::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        // a is the sound counted as EffectSound2_C in the tests. effect is never pushed and stands
        // for sounds outside the stack.
        a = tc::SoundAssets::getEffectSound(2);
        b = tc::SoundAssets::getEffectSound(3);
        effect = tc::SoundAssets::getClickSound(1);
    }
    eng::SoundPtr a, b, effect;
};

TEST_F(MusicStackTest, MutingSilencesThePlayingMusicAtOnceAndUnmutingBringsItBackWithoutARestart) {
    auto ch = GameBackgroundSoundManager::pushSound(a);
    ASSERT_TRUE(ch);
    // The largest signed 32-bit number serves as endless looping.
    EXPECT_EQ(ch->loops(), 2147483647);
    GameBackgroundSoundManager::setVolume(0);
    EXPECT_DOUBLE_EQ(ch->volume(), 0);
    GameBackgroundSoundManager::setVolume(1);
    EXPECT_DOUBLE_EQ(ch->volume(), 1);
    EXPECT_TRUE(ch->playing());
    // One play in all shows that muting changed only the volume and did not stop and restart the
    // music.
    EXPECT_EQ(plays("EffectSound2_C"), 1u);
}

// A push while muted still starts the music and gives a channel, so there is something to turn up
// later.
TEST_F(MusicStackTest, MusicPushedWhileMutedPlaysSilently) {
    GameBackgroundSoundManager::setVolume(0);
    auto ch = GameBackgroundSoundManager::pushSound(a);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->volume(), 0);
    // The pushed volume caps the master volume, not the other way round.
    GameBackgroundSoundManager::setVolume(1);
    auto quiet = GameBackgroundSoundManager::pushSound(b, 0.4);
    EXPECT_DOUBLE_EQ(quiet->volume(), 0.4);
}

// A push also stops sounds that are not on the stack, here the effect. The pop gives the music
// below a new channel, so the one returned by its first push is no longer the current one.
TEST_F(MusicStackTest, PushingStopsEverySoundAndPoppingRestartsTheOneBelowFromItsBeginning) {
    auto chA = GameBackgroundSoundManager::pushSound(a);
    auto fx = effect->play(0);
    auto chB = GameBackgroundSoundManager::pushSound(b);
    EXPECT_FALSE(chA->playing());
    EXPECT_FALSE(fx->playing());
    EXPECT_TRUE(chB->playing());
    EXPECT_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound(), chB);

    GameBackgroundSoundManager::popSound(b);
    auto again = GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(again);
    EXPECT_NE(again, chA);
    EXPECT_EQ(again->soundName(), "EffectSound2_C");
    EXPECT_FALSE(chB->playing());
    // One play from the push and one from the restart.
    EXPECT_EQ(plays("EffectSound2_C"), 2u);
}

// Only the top entry can be popped. A pop that names the covered music, or null, must leave both
// the stack and the playing music as they are.
TEST_F(MusicStackTest, PoppingASoundThatIsNotOnTopChangesNothing) {
    GameBackgroundSoundManager::pushSound(a);
    auto chB = GameBackgroundSoundManager::pushSound(b);
    GameBackgroundSoundManager::popSound(a);
    EXPECT_TRUE(chB->playing());
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 2u);
    GameBackgroundSoundManager::popSound(nullptr);
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 2u);
}

// Unlike a push, this pop stops only the music's own channel. A further pop on the empty stack has
// no effect.
TEST_F(MusicStackTest, PoppingTheLastEntryLeavesSilenceButLetsOtherSoundsPlayOn) {
    auto ch = GameBackgroundSoundManager::pushSound(a);
    auto fx = effect->play(0);
    GameBackgroundSoundManager::popSound(a);
    EXPECT_FALSE(ch->playing());
    EXPECT_TRUE(fx->playing());
    EXPECT_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound(), nullptr);
    GameBackgroundSoundManager::popSound(a);
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 0u);
}

// Each push adds an entry even for the same sound, so one pop leaves one entry. The three plays
// are the two pushes and the restart.
TEST_F(MusicStackTest, TheSameMusicPushedTwiceAndPoppedOnceStartsAgain) {
    auto first = GameBackgroundSoundManager::pushSound(a);
    auto second = GameBackgroundSoundManager::pushSound(a);
    GameBackgroundSoundManager::popSound(a);
    auto third = GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(third);
    EXPECT_NE(third, second);
    EXPECT_TRUE(third->playing());
    EXPECT_EQ(plays("EffectSound2_C"), 3u);
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 1u);
}

// The pop happens inside the game's scope, so the restart of the first music is made there. If its
// channel belonged to that scope, cancelling it would silence the music that the remaining stack
// still needs.
TEST_F(MusicStackTest, MusicRestartedByALeavingModuleOutlivesThatModule) {
    GameBackgroundSoundManager::pushSound(a);
    auto game = eng::Scope::create("XY002", eng::Scope::root());
    {
        eng::ScopeGuard g(game);
        GameBackgroundSoundManager::pushSound(b);
        GameBackgroundSoundManager::popSound(b);
    }
    game->cancel();
    // Lets the cancellation take full effect before the channel is checked.
    world.frames(2);
    auto ch = GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
}

}  // namespace

namespace {

// Removing a covered entry only shortens the stack. Popping the top afterwards finds nothing
// below, so the removed music is not started again and its count stays at 1.
TEST_F(MusicStackTest, RemovingTakesACoveredSoundOutWithoutTouchingThePlayingMusic) {
    GameBackgroundSoundManager::pushSound(a);
    auto chB = GameBackgroundSoundManager::pushSound(b);
    GameBackgroundSoundManager::removeSound(a);
    EXPECT_TRUE(chB->playing());
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 1u);
    GameBackgroundSoundManager::popSound(b);
    EXPECT_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound(), nullptr);
    EXPECT_EQ(plays("EffectSound2_C"), 1u);

    // On top it is a pop: the one below starts again.
    GameBackgroundSoundManager::pushSound(a);
    GameBackgroundSoundManager::pushSound(b);
    GameBackgroundSoundManager::removeSound(b);
    ASSERT_TRUE(GameBackgroundSoundManager::getCurrentBackgroundSound());
    EXPECT_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound()->soundName(), "EffectSound2_C");
    // b has already left the stack, so removing it again changes nothing.
    GameBackgroundSoundManager::removeSound(b);
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 1u);
}

}  // namespace
