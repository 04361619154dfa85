/*
 * Opens mini-games through a level's gate, plays them by pointer to a win, a loss or an early
 * close, and checks what the shell passes on. Each test goes through open(), which also closes the
 * prompt, then plays, and most end in expectGone(), which waits for the slide-out and compares
 * events, the level's callback, the analytics record and the sounds. The counts run from SetUp, so
 * expectGone() fits a test that opened one game only.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/minigames/MiniGameFixture.h"
#include "minigames/XY001/XY001.h"
#include "minigames/XY002/XY002.h"
#include "minigames/XY004/XY004.h"

namespace test {
namespace {

using tc::GameEvent;

// A child at the level's gates: each mini-game slides in over the level, is played to its end
// through the pointer only, slides away, and the level's callback gets the result.
class MiniGamesThroughTheShell : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        startShell();
    }
    template <class T>
    std::shared_ptr<T> open(const std::string& gameID) {
        openGate(gameID);
        auto doc = std::dynamic_pointer_cast<T>(shellGameDocument());
        // A throw ends the test from here; the fatal gtest assertions cannot be used in a function
        // that returns a value.
        if (!doc) throw std::runtime_error(gameID + " is not the expected document");
        // The prompt has to come to rest before its button is tapped, and has to be gone before
        // the caller plays.
        settle();
        tap("closeBtn");  // the prompt's
        settle();
        return doc;
    }
    // The shell's record of the mini-game: module id, action label and result.
    struct Record {
        std::string id, action;
        bool result;
    };
    std::vector<Record> records() {
        std::vector<Record> out;
        for (const auto& r : host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS")) {
            // Other analytics records reach the host under the same request name, so they are
            // sorted out by key.
            if (r.data["key"].asText() != tc::SmartGameModule::TRACK_KEY) continue;
            const auto& d = r.data["data"];
            out.push_back({d["id"].asText(), d["action"].asText(), d["result"].asBool()});
        }
        return out;
    }
    // After the slide-out: one result and one exit, no mini-game sound left, nothing on the stage.
    void expectGone(const std::string& gameID, bool won, const std::string& moduleID, const std::string& action) {
        waitForShellExit();
        EXPECT_EQ(_main->currentSmartGame(), nullptr);
        EXPECT_EQ(heardCount(won ? GameEvent::SMART_GAME_SUCCESS : GameEvent::SMART_GAME_FAIL), 1);
        EXPECT_EQ(heardCount(won ? GameEvent::SMART_GAME_FAIL : GameEvent::SMART_GAME_SUCCESS), 0);
        EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
        EXPECT_EQ(MiniGameGateLevel::results, (std::vector<std::pair<std::string, bool>>{{gameID, won}}));
        auto rec = records();
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].id, moduleID);
        EXPECT_EQ(rec[0].action, action);
        EXPECT_EQ(rec[0].result, won);
        EXPECT_TRUE(playing().empty());
        auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
        // Other music may play on; only a running track whose name begins with XY00 is a leftover
        // of a mini-game. rfind with position 0 tests just the beginning of the name.
        EXPECT_TRUE(!music || !music->playing() || music->soundName().rfind("XY00", 0) != 0);
        EXPECT_FALSE(topmost("closeBtn"));
        EXPECT_FALSE(topmost("homeBtn"));
        // The long wait would bring out a second exit or a second result that arrives late.
        advance(5000);
        EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
        EXPECT_EQ(MiniGameGateLevel::results.size(), 1u);
    }
};

TEST_F(MiniGamesThroughTheShell, LeftOrRightWonWithFortyRightPresses) {
    auto game = open<tc::XY001>("XY001");
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_START), 1);
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound()->soundName(), "XY001_sound_leftRight_bg");
    for (int i = 0; i < tc::XY001::ITEM_COUNT; ++i) pressForBottomItem(*game);
    settle();
    tap("doneBtn");
    expectGone("XY001", true, "XY001", "齿轮");
}

TEST_F(MiniGamesThroughTheShell, LeftOrRightLostByAWrongPressThenRestartedAndClosed) {
    auto game = open<tc::XY001>("XY001");
    // The false asks for the wrong button, which loses the round.
    pressForBottomItem(*game, false);
    advance(1000);
    settle();
    tap("doneBtn");  // the fail pop-up's restart
    settle();
    // A right press after the restart does not make a win: closing an unfinished round counts as
    // lost. The first loss was not reported by itself, so one result is still expected.
    pressForBottomItem(*game);
    tap("closeBtn");
    expectGone("XY001", false, "XY001", "齿轮");
}

TEST_F(MiniGamesThroughTheShell, LeftOrRightLostByTheClock) {
    auto game = open<tc::XY001>("XY001");
    // Nothing is pressed, so the round's time runs out within these 40 seconds.
    advance(40000);
    settle();
    tap("doneBtn");
    settle();
    tap("closeBtn");
    expectGone("XY001", false, "XY001", "齿轮");
}

TEST_F(MiniGamesThroughTheShell, BooksWonWithEveryBookHome) {
    auto game = open<tc::XY002>("XY002");
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound()->soundName(), "XY002_sound_SortBook_bg");
    sortBooks(*game);
    settle();
    tap("doneBtn");
    expectGone("XY002", true, "XY002", "书");
}

TEST_F(MiniGamesThroughTheShell, BooksLostByTheClockThenRestartedAndClosed) {
    auto game = open<tc::XY002>("XY002");
    // One book is moved first, so the clock runs out on a round already begun.
    dragBook(*game, 0, 5);
    advance(40000);
    settle();
    tap("resetBtn");  // the fail pop-up's restart
    settle();
    tap("closeBtn");
    expectGone("XY002", false, "XY002", "书");
}

TEST_F(MiniGamesThroughTheShell, SongWonWithEveryNoteInItsWindow) {
    // The gate's id and the module's differ here: XY003 opens an XY004 document. The level's
    // callback gets XY003, while the analytics record carries XY004.
    auto game = open<tc::XY004>("XY003");
    playEveryNote(*game);
    settle();
    tap("homeBtn");
    expectGone("XY003", true, "XY004", "钢琴");
}

TEST_F(MiniGamesThroughTheShell, SongLostByAMissedWindow) {
    auto game = open<tc::XY004>("XY003");
    playSong(*game, [this](int note, int key) {
        // Notes 0, 1 and 2 are answered and the fourth is let pass, which loses the song.
        if (note < 3) pressKey(key);
    });
    settle();
    tap("homeBtn");
    expectGone("XY003", false, "XY004", "钢琴");
}

TEST_F(MiniGamesThroughTheShell, OpeningAGameAgainMakesANewDocumentWithItsPrompt) {
    auto first = open<tc::XY001>("XY001");
    tap("closeBtn");
    waitForShellExit();
    std::weak_ptr<tc::XY001> gone = first;
    // The test's own reference must go first; after that, an expired weak pointer shows that the
    // shell kept nothing of the first document.
    first.reset();
    openGate("XY001");
    auto second = std::dynamic_pointer_cast<tc::XY001>(shellGameDocument());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(gone.expired());
    settle();
    EXPECT_TRUE(topmost("closeBtn"));
    // The second prompt is still up and the count is already 2, so the start event does not wait
    // for the prompt to be closed. The second game has no result yet.
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_START), 2);
    EXPECT_EQ(MiniGameGateLevel::results, (std::vector<std::pair<std::string, bool>>{{"XY001", false}}));
}

}  // namespace
}  // namespace test
