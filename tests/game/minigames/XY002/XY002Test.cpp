/*
 * Plays the book-sorting mini-game by dragging books, and checks where they end up along with the
 * clock, pop-ups, sounds and life-cycle events. Most tests begin with start(), which closes the
 * prompt and returns 700 ms into the countdown, so advancing 39300 ms more reaches the time-out at
 * 40000 ms. homeBooks() and bookPoints() share an index: book k belongs on slot k. Book positions
 * are compared exactly in shelf coordinates, whereas the pointer is steered in stage coordinates.
 */
#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/minigames/MiniGameFixture.h"
#include "layout/GameInfo.h"
#include "minigames/XY002/XY002.h"
#include "minigames/XY002/XY002Musics.h"

namespace test {
namespace {

using tc::GameEvent;
using tc::XY002;
using M = tc::XY002Musics;

// The book-sorting game run alone, played by dragging books with the pointer.
class SortBooksGame : public MiniGameFixture {
protected:
    void start() {
        game = runAlone<XY002>("XY002.swf");
        settle();
        tap("closeBtn");
        settle();  // the clock started 700 ms ago
    }
    std::shared_ptr<eng::Container> shelf() { return std::static_pointer_cast<eng::Container>(topmost("shelfPanel")); }
    // Slots are stored in the shelf's coordinates, so they must be converted before the pointer
    // can aim at them.
    eng::Point slotOnStage(std::size_t k) { return shelf()->localToGlobal(game->bookPoints()[k]); }
    bool home(std::size_t k) { return bookHome(*game, k); }
    // Declaring this name hides the fixture's longer version, so the call has to name the base
    // class.
    void dragBook(std::size_t k, std::size_t s) { MiniGameFixture::dragBook(*game, k, s); }
    void sortAll() { sortBooks(*game); }
    std::string clockText() { return std::static_pointer_cast<eng::TextField>(topmost("timeTxt"))->text(); }
    // Copies the coordinates, so a result kept from before a move can be compared with a later
    // one. The index stays with the book, not with the slot it stands on.
    std::vector<eng::Point> positions() {
        std::vector<eng::Point> out;
        for (const auto& b : game->homeBooks()) out.push_back({b->x(), b->y()});
        return out;
    }

    std::shared_ptr<XY002> game;
};

TEST_F(SortBooksGame, BuildsInItsConstructorAndMeetsTheStageOnArrival) {
    // The document is kept in a local and game stays null, so the helpers that read game cannot be
    // used in this test.
    auto doc = std::dynamic_pointer_cast<XY002>(loadAlone("XY002.swf", false));
    ASSERT_NE(doc, nullptr);
    // Made off the stage: the screen and the books are there, the device facts wait for a stage.
    EXPECT_EQ(doc->homeBooks().size(), 12u);
    EXPECT_FALSE(tc::GameInfo::initialised());
    EXPECT_FALSE(popupOpen(XY002::PROMPT_ID));
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound(), nullptr);

    // Arrival on the stage is the trigger for the device facts, the prompt, the music and the
    // start event.
    world().stage().addChild(doc);
    EXPECT_TRUE(tc::GameInfo::initialised());
    EXPECT_EQ(tc::GameInfo::stage, world().stagePtr());
    EXPECT_TRUE(popupOpen(XY002::PROMPT_ID));
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound()->soundName(), M::FX_SORTBOOK_BG);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_START), 1);
    EXPECT_EQ(std::static_pointer_cast<eng::TextField>(topmost("timeTxt"))->text(), "00:40");
    // The books stand on the slots, shuffled.
    int homeCount = 0;
    for (std::size_t k = 0; k < 12; ++k) {
        const auto& b = doc->homeBooks()[k];
        if (b->x() == doc->bookPoints()[k].x && b->y() == doc->bookPoints()[k].y) ++homeCount;
    }
    // A shuffle may leave some books home by chance, so the test asks only that not all twelve
    // are.
    EXPECT_LT(homeCount, 12);
}

TEST_F(SortBooksGame, EveryBookHomeWinsAndDoneReportsSuccessAfterTheWait) {
    start();
    EXPECT_EQ(played(M::FX_READY_GO), 1);
    sortAll();
    for (std::size_t k = 0; k < 12; ++k) EXPECT_TRUE(home(k)) << k;
    EXPECT_TRUE(popupOpen(XY002::SUCCESS_ID));
    EXPECT_EQ(played(M::FX_YES), 1);
    std::string stoppedAt = clockText();
    advance(3000);
    EXPECT_EQ(clockText(), stoppedAt);

    settle();
    tap("doneBtn");
    EXPECT_EQ(sceneChangeAds(), 1);
    EXPECT_TRUE(playing().empty());  // the effects stop at once
    advance(999);
    EXPECT_TRUE(popupOpen(XY002::SUCCESS_ID));  // it stays up for the wait
    // Both buttons are still shown in the last millisecond of the wait. Pressing them must neither
    // restart the game nor repeat the report, which the exact event list below would reveal.
    tap("doneBtn");
    tap("resetBtn");
    advance(1);
    EXPECT_FALSE(popupOpen(XY002::SUCCESS_ID));
    EXPECT_EQ(heard(), (std::vector<std::string>{GameEvent::SMART_GAME_START, GameEvent::SMART_GAME_SUCCESS,
                                                 GameEvent::SMART_GAME_EXIT}));
    advance(5000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

TEST_F(SortBooksGame, ABookLetGoOnAnotherBooksSlotSwapsWithIt) {
    start();
    // Looks for the first book out of place; the loop relies on the shuffle having left at least
    // one.
    std::size_t k = 0;
    while (home(k)) ++k;
    // The book that stands on slot k now.
    std::size_t other = 0;
    // Exact comparison works because a resting book has precisely its slot's coordinates. Book k
    // is not home, so the book found here is a different one.
    for (std::size_t i = 0; i < 12; ++i)
        if (game->homeBooks()[i]->x() == game->bookPoints()[k].x && game->homeBooks()[i]->y() == game->bookPoints()[k].y)
            other = i;
    // Copied before the drag, because this is where the other book must land. If book 2 stands on
    // slot 7 and book 5 on slot 2, dragging book 2 home puts book 5 on slot 7.
    const eng::Point from{game->homeBooks()[k]->x(), game->homeBooks()[k]->y()};
    dragBook(k, k);
    EXPECT_TRUE(home(k));
    EXPECT_EQ(game->homeBooks()[other]->x(), from.x);
    EXPECT_EQ(game->homeBooks()[other]->y(), from.y);
    EXPECT_EQ(played(M::FX_DOWN), 1);
    EXPECT_EQ(played(M::FX_UP), 1);
    EXPECT_EQ(game->homeBooks()[k]->alpha(), 1);
}

TEST_F(SortBooksGame, ABookLetGoFarFromEverySlotGoesBackAndPulses) {
    start();
    const auto before = positions();
    const auto& book = game->homeBooks()[3];
    const double width = book->width();
    // Between two slots of the top board, more than 20 units from each.
    eng::Point between = shelf()->localToGlobal({(game->bookPoints()[0].x + game->bookPoints()[1].x) / 2,
                                                 game->bookPoints()[0].y});
    // Drags directly, because dragBook() would wait for the pulse to end and the checks below need
    // to catch it running.
    world().drag(*book, between);
    EXPECT_EQ(played(M::FX_UP), 1);
    EXPECT_EQ(positions()[3].x, before[3].x);
    EXPECT_EQ(positions()[3].y, before[3].y);
    // During the pulse no book takes a press.
    advance(60);
    EXPECT_GT(book->width(), width);
    // The drag has already brought the pick-up sound to 1. It must stay at 1 for this press and
    // reach 2 only for the same press after the pulse.
    world().press(*game->homeBooks()[5]);
    world().release();
    EXPECT_EQ(played(M::FX_DOWN), 1);
    advance(300);
    EXPECT_NEAR(book->width(), width, 1e-6);
    EXPECT_EQ(positions().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(positions()[i].x, before[i].x);
    world().press(*game->homeBooks()[5]);
    world().release();
    EXPECT_EQ(played(M::FX_DOWN), 2);
}

TEST_F(SortBooksGame, TheTimeOutPutsAHeldBookBackAndTheBooksTakeNoInputUntilARestart) {
    start();
    std::size_t k = 0;
    while (home(k)) ++k;
    const eng::Point pickedUp{game->homeBooks()[k]->x(), game->homeBooks()[k]->y()};
    const auto before = positions();
    // Pressed and moved without a release, so the book hangs over its own slot when time runs out.
    // Returning it to the pick-up point must therefore win over placing it.
    world().press(*game->homeBooks()[k]);
    const eng::Point target = slotOnStage(k);
    world().move(target.x, target.y);
    advance(39300);  // the time-out, with the book still held
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_EQ(played(M::FX_BI), 1);
    EXPECT_EQ(sceneChangeAds(), 1);
    EXPECT_EQ(game->homeBooks()[k]->x(), pickedUp.x);
    EXPECT_EQ(game->homeBooks()[k]->y(), pickedUp.y);
    EXPECT_EQ(game->homeBooks()[k]->alpha(), 1);
    // Letting go afterwards sounds and pulses but moves nothing; then the books take no input.
    world().release();
    EXPECT_EQ(played(M::FX_UP), 1);
    // Lets the pulse end first, so that the next drag is refused because the round is over and not
    // because a pulse is running.
    advance(300);
    dragBook(k, k);
    EXPECT_EQ(played(M::FX_DOWN), 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(positions()[i].x, before[i].x);
        EXPECT_EQ(positions()[i].y, before[i].y);
    }
    EXPECT_FALSE(popupOpen(XY002::SUCCESS_ID));
    // 300 ms and these 700 ms already make the 1000 ms from the time-out to the pop-up, whatever
    // the drag between them adds.
    advance(700);
    EXPECT_TRUE(popupOpen(XY002::FAIL_ID));

    settle();
    tap("resetBtn");
    settle();
    EXPECT_FALSE(popupOpen(XY002::FAIL_ID));
    // Counted once for the first start and once for this restart.
    EXPECT_EQ(played(M::FX_READY_GO), 2);
    // The same books, each on a slot again.
    for (const auto& p : positions()) {
        bool onSlot = false;
        for (const auto& slot : game->bookPoints()) onSlot = onSlot || (p.x == slot.x && p.y == slot.y);
        EXPECT_TRUE(onSlot);
    }
    // With the 700 ms from settle(), one full second has passed since the restart.
    advance(300);
    EXPECT_EQ(clockText(), "00:39");
    sortAll();
    EXPECT_TRUE(popupOpen(XY002::SUCCESS_ID));
}

TEST_F(SortBooksGame, CloseDuringTheFailWaitReportsFailureAndThePopupNeverComes) {
    start();
    advance(39300);
    EXPECT_EQ(played(M::FX_BI), 1);
    // The pop-up is due 1000 ms after the time-out, so 600 ms remain when the game is closed. The
    // wait below runs past that moment.
    advance(400);
    tap("closeBtn");
    EXPECT_TRUE(playing().empty());
    advance(1000);
    EXPECT_FALSE(popupOpen(XY002::FAIL_ID));
    EXPECT_EQ(heard(), (std::vector<std::string>{GameEvent::SMART_GAME_START, GameEvent::SMART_GAME_FAIL,
                                                 GameEvent::SMART_GAME_EXIT}));
    // One request for the time-out and one for the close.
    EXPECT_EQ(sceneChangeAds(), 2);
    advance(3000);
    EXPECT_FALSE(popupOpen(XY002::FAIL_ID));
}

TEST_F(SortBooksGame, RestartFromTheSuccessPopupReshufflesAndRunsTheClock) {
    start();
    sortAll();
    settle();
    tap("resetBtn");
    settle();
    EXPECT_FALSE(popupOpen(XY002::SUCCESS_ID));
    EXPECT_FALSE(popupOpen(XY002::PROMPT_ID));
    EXPECT_EQ(played(M::FX_READY_GO), 2);
    int homeCount = 0;
    // A true result adds one to the count.
    for (std::size_t k = 0; k < 12; ++k) homeCount += home(k);
    EXPECT_LT(homeCount, 12);
    // Just 700 ms have passed since the restart, so the clock is still full; the next 300 ms
    // complete its first second and prove that it runs.
    EXPECT_EQ(clockText(), "00:40");
    advance(300);
    EXPECT_EQ(clockText(), "00:39");
    // Closing the restarted round reports a failure, although the round before it was won.
    tap("closeBtn");
    advance(1000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

}  // namespace
}  // namespace test
