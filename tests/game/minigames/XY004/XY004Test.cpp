/*
 * Plays the song game through its interface and checks what a player and the shell would notice:
 * tones, pop-ups, song clip position, tracked keys and life-cycle events. A test usually goes
 * through open(), closePrompt() and countIn() in that order, then hands playSong() a callback that
 * decides which keys to press in each window. Sound and tracking counts build up over a whole
 * test, so checks after a replay cover both rounds. The last test calls the tone player directly,
 * without a game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/display/TimelineClip.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/minigames/MiniGameFixture.h"
#include "minigames/XY004/XY004.h"
#include "minigames/XY004/XY004Musics.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;
using tc::XY004;
using M = tc::XY004Musics;

// The song game run alone; the player presses keys while the song clip's windows are open.
class SongGame : public MiniGameFixture {
protected:
    // Seeds the one source of randomness so that the game draws the given song.
    static void drawSong(int n) {
        // Tries seeds 1, 2, 3 and so on until the first draw gives song n: a draw of 0.3 gives 0 +
        // 1 = 1, and 0.7 gives 1 + 1 = 2. Only 1 and 2 can be reached, so any other n would loop
        // without end.
        for (std::uint64_t s = 1;; ++s) {
            eng::Random::instance().seed(s);
            if (static_cast<int>(eng::Random::instance().next() * 2) + 1 != n) continue;
            // The trial used up the first draw, so the same seed is set again to let the game
            // receive it.
            eng::Random::instance().seed(s);
            return;
        }
    }
    void open(int songNumber) {
        // Seeding has to come before the document is made. The assertion below confirms that the
        // game's own draw agreed with the one tried in drawSong().
        drawSong(songNumber);
        game = runAlone<XY004>("XY003.swf");
        ASSERT_EQ(game->song(), songNumber);
    }
    void closePrompt() {
        settle();
        tap("closeBtn");
    }
    // Waits through the count-in until the song plays.
    void countIn() {
        // Compares with the count at entry rather than with zero, so it also works for a replay,
        // when the log already holds an earlier start. It gives up after 200 frames.
        int ready = played(M::FX_READY_GO);
        for (int i = 0; i < 200 && played(M::FX_READY_GO) == ready; ++i) frames(1);
        ASSERT_GT(played(M::FX_READY_GO), ready);
    }
    eng::TimelineClipPtr song() { return std::static_pointer_cast<eng::TimelineClip>(topmost("shan1")->parent()); }
    const std::vector<int>& keys() { return game->song() == 1 ? XY004::songArr1 : XY004::songArr2; }
    // The tones expected to sound, as opposed to keys(), which holds the keys to press; both
    // follow the song that was drawn.
    const std::vector<int>& tones() { return game->song() == 1 ? XY004::noteOrderArr1 : XY004::noteOrderArr2; }
    void press(int key) { pressKey(key); }
    void playSong(const std::function<void(int, int)>& inWindow) { MiniGameFixture::playSong(*game, inWindow); }
    void playEveryNote() { MiniGameFixture::playEveryNote(*game); }
    // Filters the play log down to the seven tones and keeps their order, so the result can be
    // compared directly with tones().
    std::vector<int> tonesPlayed() {
        std::vector<int> out;
        for (const auto& name : eng::SoundMixer::instance().playLog())
            for (int t = 1; t <= 7; ++t)
                if (name == "XY004_sound_" + std::to_string(t)) out.push_back(t);
        return out;
    }
    int keysTracked(const std::string& suffix) {
        int n = 0;
        for (const auto& k : trackedKeys()) n += k == std::string("XY004") + suffix;
        return n;
    }

    std::shared_ptr<XY004> game;
};

TEST_F(SongGame, OpensWithThePromptAndNoMusic) {
    open(1);
    EXPECT_EQ(game->moduleID(), "XY004");
    EXPECT_EQ(keysTracked(XY004::INIT_KEY), 1);
    EXPECT_TRUE(popupOpen(XY004::PROMPT_ID));
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound(), nullptr);
    for (const char* id : {M::FX_AO, M::FX_PENG, M::FX_BI, M::FX_YES, M::FX_READY_GO, M::FX_NOTE_1, M::FX_NOTE_7})
        EXPECT_TRUE(eng::SoundEffectManager::instance().has(id)) << id;
    // The background sound must not be registered, in keeping with the check above that no music
    // plays.
    EXPECT_FALSE(eng::SoundEffectManager::instance().has(M::FX_BG_SOUND));
    EXPECT_TRUE(topmost("progressBar1"));
    EXPECT_FALSE(topmost("progressBar2"));
    EXPECT_EQ(song()->currentFrame(), 1);
    // Three seconds with the prompt open must not move the clip: the song waits for the prompt to
    // be closed.
    advance(3000);
    EXPECT_EQ(song()->currentFrame(), 1);
}

class SongGameBothSongs : public SongGame, public ::testing::WithParamInterface<int> {};

TEST_P(SongGameBothSongs, TheSongClipOpensOneWindowPerNoteAndEndsAfterTheLast) {
    open(GetParam());
    auto clip = song();
    std::vector<int> opens, closes;
    for (const auto& label : clip->currentLabels()) {
        if (label.name == XY004::WINDOW_OPEN) opens.push_back(label.frame);
        if (label.name == XY004::WINDOW_CLOSE) closes.push_back(label.frame);
    }
    // Both sizes are asserted, not just expected, because the loop below indexes opens and closes
    // with the same k.
    ASSERT_EQ(opens.size(), keys().size());
    ASSERT_EQ(closes.size(), keys().size());
    for (std::size_t k = 0; k < opens.size(); ++k) {
        EXPECT_GT(opens[k], 2) << k;  // the song plays from frame 2
        EXPECT_LT(opens[k], closes[k]) << k;
        // Windows must not overlap, so each closes before the next opens; the last one has no
        // successor to compare with.
        if (k + 1 < opens.size()) {
            EXPECT_LT(closes[k], opens[k + 1]) << k;
        }
    }
    EXPECT_LT(closes.back(), clip->totalFrames());
}

TEST_P(SongGameBothSongs, EveryNoteInItsWindowPlaysTheTuneAndWins) {
    open(GetParam());
    closePrompt();
    countIn();
    EXPECT_EQ(std::static_pointer_cast<eng::TimelineClip>(topmost("progressBar" + std::to_string(GetParam())))->isPlaying(),
              true);
    playEveryNote();
    ASSERT_TRUE(popupOpen(XY004::END_ID));
    EXPECT_EQ(tonesPlayed(), tones());
    EXPECT_EQ(played(M::FX_YES), 1);
    EXPECT_EQ(played(M::FX_BI), 0);
    // After a win the clip is back on frame 1 and stopped, unlike after a miss, where it stays on
    // the frame that ended the song.
    EXPECT_EQ(song()->currentFrame(), 1);
    EXPECT_FALSE(song()->isPlaying());
    EXPECT_EQ(keysTracked(XY004::SUCCESS_KEY), 1);
    EXPECT_EQ(keysTracked(XY004::FAIL_KEY), 0);

    settle();
    tap("homeBtn");
    // The second tap comes before any time has passed. It must not count again: one advertisement
    // is requested, and the exact event list below allows a single exit.
    tap("homeBtn");
    EXPECT_EQ(sceneChangeAds(), 1);
    EXPECT_FALSE(popupOpen(XY004::END_ID));
    advance(1000);
    EXPECT_EQ(heard(), (std::vector<std::string>{GameEvent::SMART_GAME_START, GameEvent::SMART_GAME_SUCCESS,
                                                 GameEvent::SMART_GAME_EXIT}));
    EXPECT_TRUE(playing().empty());
}

INSTANTIATE_TEST_SUITE_P(Songs, SongGameBothSongs, ::testing::Values(1, 2), test::CaseName{"song"});

TEST_F(SongGame, AMissedWindowStopsTheSongAndHomeReportsFailure) {
    open(2);
    closePrompt();
    countIn();
    int stoppedAt = 0;
    playSong([this](int note, int key) {
        // Leaves out index 4, the fifth window. Notes 0 to 3 have sounded by then, which gives the
        // 4 tones expected below.
        if (note != 4) press(key);
    });
    ASSERT_TRUE(popupOpen(XY004::END_ID));
    stoppedAt = song()->currentFrame();
    // The song stops on the very frame that closes the missed window.
    EXPECT_EQ(song()->currentFrameLabel(), XY004::WINDOW_CLOSE);
    EXPECT_EQ(tonesPlayed().size(), 4u);
    EXPECT_EQ(played(M::FX_BI), 1);
    EXPECT_EQ(keysTracked(XY004::FAIL_KEY), 1);
    // Two more seconds show that the clip has really stopped and is not just between frames.
    advance(2000);
    EXPECT_EQ(song()->currentFrame(), stoppedAt);
    // The keyboard is deaf now.
    press(1);
    EXPECT_EQ(tonesPlayed().size(), 4u);
    settle();
    tap("homeBtn");
    advance(1000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 0);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

TEST_F(SongGame, AWrongKeyCostsNothingAndTheRightOneStillCounts) {
    open(1);
    closePrompt();
    countIn();
    playSong([this](int, int key) {
        // Gives a key from 1 to 4 that is never the right one: 1 becomes 2, 3 becomes 4 and 4
        // becomes 1.
        press(key % 4 + 1);
        press(key);
    });
    EXPECT_EQ(tonesPlayed(), tones());
    EXPECT_EQ(played(M::FX_YES), 1);
}

TEST_F(SongGame, OneNotePerWindowSoARightKeyPressedTwiceTakesOneNote) {
    open(1);
    closePrompt();
    countIn();
    // The test needs the first two notes on the same key. Otherwise an extra press wrongly carried
    // over to the second note would be a wrong key and go unnoticed.
    ASSERT_EQ(keys()[0], 1);
    ASSERT_EQ(keys()[1], 1);
    playSong([this](int note, int key) {
        press(key);
        if (note == 0) {
            press(key);
            press(key);
        }
    });
    // The extra presses only rippled: every window still had its note and the song was won.
    EXPECT_EQ(tonesPlayed(), tones());
    EXPECT_EQ(played(M::FX_YES), 1);
    EXPECT_EQ(played(M::FX_BI), 0);
}

TEST_F(SongGame, KeysOutsideAWindowOnlyRipple) {
    open(1);
    auto ripple = std::static_pointer_cast<eng::TimelineClip>(topmost("rippleMc"));
    closePrompt();
    advance(500);  // the prompt's cover has faded
    press(3);      // during the count-in
    // Frame 2 straight after the press shows that the ripple has started, and the next line that
    // it sits at the pressed key.
    EXPECT_EQ(ripple->currentFrame(), 2);
    EXPECT_EQ(ripple->x(), topmost("keys3")->x());
    countIn();
    // This is the right key for the first note, so the silence checked next can only come from
    // pressing too early.
    press(keys()[0]);  // the song plays, but the first window is not open yet
    EXPECT_TRUE(tonesPlayed().empty());
    playEveryNote();
    EXPECT_EQ(played(M::FX_YES), 1);
}

TEST_F(SongGame, PlayAgainRunsTheSameSongWithoutThePrompt) {
    open(2);
    closePrompt();
    countIn();
    // No key is pressed in this round, so it adds no tones and the comparison after the replay
    // sees exactly one full tune.
    playSong([](int, int) {});  // misses the first window
    ASSERT_TRUE(popupOpen(XY004::END_ID));
    settle();
    tap("resetBtn");
    EXPECT_FALSE(popupOpen(XY004::END_ID));
    EXPECT_FALSE(popupOpen(XY004::PROMPT_ID));
    EXPECT_EQ(game->song(), 2);
    countIn();  // at once, without the prompt
    playEveryNote();
    EXPECT_EQ(tonesPlayed(), tones());
    // The opening is tracked once for the document, not once per round, while each round tracks
    // its own result.
    EXPECT_EQ(keysTracked(XY004::INIT_KEY), 1);
    EXPECT_EQ(keysTracked(XY004::FAIL_KEY), 1);
    EXPECT_EQ(keysTracked(XY004::SUCCESS_KEY), 1);
    settle();
    tap("homeBtn");
    advance(1000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

// Runs without the fixture, so it resets the mixer and clears the sound effects itself.
TEST(SongGameTones, PlayNoteSoundsTheScaleAndNothingElse) {
    eng::SoundMixer::instance().reset();
    eng::SoundEffectManager::instance().clear();
    auto tone = eng::Sound::fromFile(std::string(TC_SOURCE_DIR) + "/assets/XY004/sounds/note1.wav");
    ASSERT_NE(tone, nullptr);
    // One recording serves all seven names, since only the number of sounds started is checked.
    for (int n = 1; n <= 7; ++n) eng::SoundEffectManager::instance().registerSound("XY004_sound_" + std::to_string(n), tone);
    // 0 and 8 lie just outside the scale of 1 to 7 and must start nothing, while 7, its upper end,
    // must start exactly one sound.
    M::playNote(0);
    M::playNote(8);
    EXPECT_TRUE(eng::SoundMixer::instance().playLog().empty());
    M::playNote(7);
    EXPECT_EQ(eng::SoundMixer::instance().playLog().size(), 1u);
    // The manager is shared by the process, so the borrowed tones are taken out before another
    // test can find them.
    eng::SoundEffectManager::instance().clear();
}

}  // namespace
}  // namespace test
