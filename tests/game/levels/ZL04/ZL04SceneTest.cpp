/*
 * Drives level ZL04 by taps, drags and elapsed time, and reads the result back from clip frames,
 * positions, ticks, sounds and reports. Using a tool to its end ticks a record, and the level
 * completes once the needed records are ticked and the photo has been taken, in either order.
 * Nearly every step is followed by a wait, because the strip refuses input while pages slide or
 * the patient is zoomed. Tests that need several fresh levels call TearDown and SetUp themselves
 * between the passes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/CameraRoll.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/levels/ZL04/ZL04Fixture.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL04/ColourBlind.h"
#include "levels/ZL04/Glasses_Da.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/ZL04/NewGlasses_Da.h"
#include "levels/kit/GuideHands.h"
#include "modules/ad/AppStoreButton.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

constexpr double W = 375, H = 512;
using tc::GameEvent;

class ZL04Scene : public ZL04Fixture {
protected:
    // Looks a clip up by its path below the patient. The result is null when nothing is found or
    // the part is no timeline clip.
    std::shared_ptr<eng::TimelineClip> face(const char* holder, const char* part) {
        return std::dynamic_pointer_cast<eng::TimelineClip>(world().find(*level->patient(), std::string(holder) + "/" + part));
    }
    // Frame 1 of the mouth is the plain face and frame 2 the pleased one.
    int faceFrame() { return face("mouthMcTo", "mouthMc")->currentFrame(); }
    // Brings the level to the point where tools 7 to 11 are open, with the glasses cleaned in
    // between because tool 2 is not finished without it.
    void toolsThroughSix() {
        player.useTool(1);
        player.useTool(2);
        player.cleanGlasses();
        for (int k = 3; k <= 6; ++k) player.useTool(k);
    }
};

TEST_F(ZL04Scene, TheSceneStandsAsDrawnWithItsMusicAndSounds) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(level->levelID(), "ZL013");
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->soundName(), "ZL013_sound_bg");
    // Walks the level's own sound table, so a row added there is checked here without a change:
    // its id must lead to a sound of the class named beside it.
    for (const auto& row : tc::LevelMusics::instance().rows()) {
        auto sound = eng::SoundEffectManager::instance().sound(row.id);
        ASSERT_TRUE(sound) << row.id;
        EXPECT_EQ(sound->name(), row.soundClass);
    }
    eng::Rect patient = level->patient()->getBounds(level.get());
    EXPECT_NEAR(patient.height, 0.9 * H, 1e-6);
    EXPECT_NEAR(level->patient()->x(), W / 2, 1e-6);
    EXPECT_NEAR(level->patient()->y(), H - patient.height / 2, 1e-6);
    // The strip is four stage widths long, 4 * 375 = 1500, one width for each page that the arrows
    // turn.
    EXPECT_NEAR(level->strip()->getBounds(level.get()).width, 4 * W, 1e-6);
    EXPECT_NEAR(level->strip()->y(), H - level->strip()->height(), 1e-6);
    // The first page has nothing to its left, so only the right arrow shows.
    EXPECT_FALSE(level->leftButton()->visible());
    EXPECT_TRUE(level->rightButton()->visible());
    EXPECT_FALSE(level->homeBar()->getChildByName("RessBai")->visible());

    auto wall = std::dynamic_pointer_cast<tc::AppStoreButton>(level->appWallButton());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->parentRaw(), level->homeBar().get());
    auto icon = level->recordIcon();
    // The width is cut to a whole number before the conversion, cut again after it, and once more
    // after the division by the scale factor. The roundings must come in this order to match
    // exactly: 85 pixels at a factor of 2 give 42, not 43.
    int pixels = static_cast<int>(tc::LayoutUtils::flashWidthToScreenWidth(std::trunc(icon->width())));
    EXPECT_EQ(wall->iconSize(), static_cast<int>(pixels / tc::GameInfo::dpiScaleFactor));
    EXPECT_EQ(wall->x(), icon->x());
    EXPECT_NEAR(wall->y(), icon->y() + icon->height() + wall->height(), 1e-6);

    // Only tool1 is open at the start; every spot stands on its first frame.
    for (int k = 1; k <= 11; ++k) {
        auto tool = std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool("tool" + std::to_string(k)));
        EXPECT_EQ(tool->currentFrame(), k == 1 ? 1 : 2) << "tool" << k;
    }
    for (int k = 1; k <= 11; ++k) EXPECT_FALSE(level->ticked(k));
}

TEST_F(ZL04Scene, TheArrowsTurnThePagesAndRestDuringTheSlide) {
    ASSERT_TRUE(startLevel());
    auto left = level->leftButton(), right = level->rightButton();
    // Distance of one page. Page n stands at -(n - 1) pages, so page 3 has the tools at -2 * page.
    const double page = level->tools()->width() / 4;
    for (int to = 2; to <= 4; ++to) {
        world().tap(*right);
        // Two frames put the check in the middle of the slide, when both arrows must be dead so
        // that a quick second tap cannot start another turn from a half-way position.
        world().frames(2);
        EXPECT_FALSE(takesInput(*right)) << "no input during the slide";
        EXPECT_FALSE(takesInput(*left));
        settle(PAGE_TURNED_MS);
        EXPECT_NEAR(level->tools()->x(), -(to - 1) * page, 1e-6);
        EXPECT_TRUE(takesInput(*right));
        EXPECT_TRUE(left->visible());
        EXPECT_EQ(right->visible(), to < 4) << "page " << to;
    }
    for (int to = 3; to >= 1; --to) {
        world().tap(*left);
        settle(PAGE_TURNED_MS);
        EXPECT_NEAR(level->tools()->x(), -(to - 1) * page, 1e-6);
        EXPECT_TRUE(right->visible());
        EXPECT_EQ(left->visible(), to > 1) << "page " << to;
    }
}

TEST_F(ZL04Scene, ToolsOneToSixOpenInAChainAndTickTheirRecords) {
    ASSERT_TRUE(startLevel());
    auto tool = [&](int k) { return std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool("tool" + std::to_string(k))); };
    player.useTool(1);
    EXPECT_TRUE(level->ticked(1));
    EXPECT_EQ(faceFrame(), 2) << "pleased";
    // Frame 2 is the dimmed look and serves two states: tool 1 has it here because it is finished,
    // tool 3 because its turn has not come.
    EXPECT_EQ(tool(1)->currentFrame(), 2) << "a finished tool is dimmed";
    EXPECT_EQ(tool(2)->currentFrame(), 1);
    EXPECT_EQ(tool(3)->currentFrame(), 2);
    player.useTool(2);
    // Using tool 2 only opens the cleaning pop-up; the record is looked at after the glasses have
    // been cleaned there.
    ASSERT_TRUE(std::dynamic_pointer_cast<tc::Glasses_Da>(level->game_plane()));
    player.cleanGlasses();
    EXPECT_TRUE(level->ticked(2));
    EXPECT_EQ(player.patientPart("dirty1_1")->visible(), true);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart("dirty1_1"))->currentFrame(), 1) << "his glasses are back";
    EXPECT_EQ(tool(2)->currentFrame(), 1) << "the lens cloth stays available";
    for (int k = 3; k <= 6; ++k) {
        // Read before the tool is used, which shows that finishing the one before has opened it.
        EXPECT_EQ(tool(k)->currentFrame(), 1) << "tool" << k;
        player.useTool(k);
        EXPECT_TRUE(level->ticked(k)) << "record_" << k;
    }
    for (int k = 7; k <= 11; ++k) EXPECT_EQ(tool(k)->currentFrame(), 1) << "tool" << k << " opens with the others";
    // Every tool up to 6 is done, yet the later records and the photo are still missing, so no
    // completion may have been reported.
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
}

TEST_F(ZL04Scene, TheZoomPutsOnThePlainFaceAndTheStripRestsMeanwhile) {
    ASSERT_TRUE(startLevel());
    player.useTool(1);
    ASSERT_EQ(faceFrame(), 2);
    auto tool2 = player.stripTool("tool2");
    // Taken before the tool is lifted, as the measure for both the growth by 1.1 and the exact
    // return.
    double scale = level->patient()->scaleX();
    eng::Point from = TestWorld::centreOf(*tool2);
    world().press(from.x, from.y);
    world().frames(1);
    // The tool is carried up off the strip and kept in hand. The zoom lasts while it is held and
    // goes back only after the release below.
    world().move(from.x, from.y - 150);
    world().advance(ZOOMED_IN_MS);
    EXPECT_EQ(faceFrame(), 1);
    EXPECT_NEAR(level->patient()->scaleX(), scale * 1.1, 1e-9);
    EXPECT_FALSE(takesInput(*level->strip()));
    world().release();
    settle(ZOOMED_OUT_MS);
    EXPECT_NEAR(level->patient()->scaleX(), scale, 1e-9);
    EXPECT_TRUE(takesInput(*level->strip()));
}

TEST_F(ZL04Scene, TheChoicesShowOnThePatientWithASparkle) {
    ASSERT_TRUE(startLevel());
    toolsThroughSix();
    player.useTool(10);
    player.choose(3);
    EXPECT_EQ(tc::ZL013::XuanNum, 3);
    // The picture shown is two frames past the choice: choice 3 gives frame 5 here, and choice 1
    // gives frame 3 on Tip_11 below. Frame 1 is the state with nothing chosen.
    for (const char* eye : {"Tip_10/eye_left/eye", "Tip_10/eye_right/eye"})
        EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(world().find(*level->patient(), eye))->currentFrame(), 5);
    EXPECT_TRUE(level->ticked(10));
    player.useTool(11);
    player.choose(1);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart("Tip_11"))->currentFrame(), 3);
    EXPECT_TRUE(level->ticked(11));
    EXPECT_EQ(faceFrame(), 2);
    // Closed without a choice: the record stays open, the tool stays usable.
    TearDown();
    SetUp();
    ASSERT_TRUE(startLevel());
    toolsThroughSix();
    player.useTool(11);
    // Holding the first pop-up keeps its memory in use, so the comparison at the end cannot be
    // fooled by a new pop-up at the same address.
    auto plane = level->game_plane();
    world().tap(*player.inPlane("CloseBtn"));
    settle(POPUP_GONE_MS);
    EXPECT_TRUE(plane->closed());
    EXPECT_FALSE(level->ticked(11));
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart("Tip_11"))->currentFrame(), 1);
    player.useTool(11);
    EXPECT_NE(level->game_plane(), plane) << "a new pop-up for every opening";
}

TEST_F(ZL04Scene, ASecondPopupTakesThePlaceOfTheFirstWhichIsDisposed) {
    ASSERT_TRUE(startLevel());
    toolsThroughSix();
    player.toPage(3);
    player.settle(ZOOMED_OUT_MS);
    // Both tools are let go at the touch; their spots play on and finish one after the other.
    auto drop = [&](const char* tool, const char* spot) {
        eng::Point a = TestWorld::centreOf(*player.stripTool(tool));
        world().press(a.x, a.y);
        world().frames(1);
        eng::Point b = TestWorld::centreOf(*player.patientPart(spot));
        world().move(b.x, b.y);
        world().frames(1);
        world().release();
        world().frames(1);
    };
    drop("tool7", "dirty7_1");
    auto spot7 = std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart("dirty7_1"));
    ASSERT_TRUE(spot7->isPlaying()) << "the colour plates' spot plays on by itself";
    // The strip rests while the patient shrinks back; then the next tool.
    for (int i = 0; i < 30 && !takesInput(*level->strip()); ++i) world().frames(1);
    // The overlap is the point of the test: the first spot must still be playing when the second
    // tool is dropped, or the pop-ups would simply follow one another.
    ASSERT_TRUE(spot7->isPlaying());
    drop("tool9", "dirty9_1");
    // Remembers the pop-up of tool 2, so the loop waits for game_plane() to change and does not
    // take that old one for the colour plates.
    auto lensCleaning = level->game_plane();
    for (int i = 0; i < 60 && level->game_plane() == lensCleaning; ++i) world().frames(1);
    auto first = level->game_plane();
    ASSERT_TRUE(std::dynamic_pointer_cast<tc::ColourBlind>(first));
    for (int i = 0; i < 60 && level->game_plane() == first; ++i) world().frames(1);
    auto second = level->game_plane();
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->hasEventListener(tc::ColourBlind::RECORD)) << "the level no longer listens to it";
    // Both pop-ups register under the same id. The first is closed at once but leaves the stage
    // later, and its late clearing must not remove the entry that now belongs to the second; hence
    // the same check before and after the wait.
    EXPECT_EQ(levelProperty(tc::GamePlaneBase::POPUP_ID), second->popup());
    settle(POPUP_GONE_MS);
    EXPECT_FALSE(first->parentRaw()) << "the first is discarded";
    EXPECT_EQ(levelProperty(tc::GamePlaneBase::POPUP_ID), second->popup()) << "and took nothing of the second with it";
    player.playCrossHair();
    // The cross-hair test of tool 9 ticks record 8, the same one that the vision chart of tool 8
    // ticks, so either of the two tools is enough for it.
    EXPECT_TRUE(level->ticked(8));
}

TEST_F(ZL04Scene, ThePhotoIsSavedWithoutStripOrHomeBarAndCountsWhenTheScreenCloses) {
    struct Case {
        const char* name;
        bool cameraRoll;
        const char* message;
    };
    for (const Case& c : {Case{"with a camera roll", true, "Save Image Successfully"}, Case{"without one", false, "Save Image Failed"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set after SetUp and before the level starts. Each case gets a folder of its own, so that
        // a picture saved in one is not counted in the other.
        eng::CameraRoll::setAvailable(c.cameraRoll);
        eng::CameraRoll::setFolder(harness.dataFolder() + "/" + (c.cameraRoll ? "with" : "without"));
        ASSERT_TRUE(startLevel());
        player.toPage(4);
        harness.host().clear();
        world().tap(*level->photoButton());
        auto screen = level->cameraScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->saved(), c.cameraRoll);
        EXPECT_EQ(harness.host().last("PLOVANTI_SHOW_INFO").data["info"].asText(), c.message);
        EXPECT_EQ(faceFrame(), 2) << "pleased in the photo";
        EXPECT_TRUE(level->strip()->visible()) << "hidden only while the photo was drawn";
        EXPECT_FALSE(takesInput(*level->strip()));
        EXPECT_FALSE(takesInput(*level->homeBar()));
        std::size_t pictures = 0;
        std::error_code ec;
        // Without a camera roll the folder may not exist. The error code then ends the loop before
        // its first pass and the count stays 0, where the throwing form of the iterator would
        // break off the test.
        for (auto it = std::filesystem::directory_iterator(eng::CameraRoll::folder(), ec); !ec && it != std::filesystem::directory_iterator(); ++it)
            pictures += it->path().extension() == ".png";
        EXPECT_EQ(pictures, c.cameraRoll ? 1u : 0u);
        settle(PHOTO_FRAME_MS);
        EXPECT_NEAR(screen->photoFrame()->scaleX(), 0.75, 1e-9);

        world().press(*screen->closeButton());
        EXPECT_EQ(harness.host().last("PLOVANTI_SET_BANNER_AD_VISIBLE").data["visible"].asBool(), true) << "at the press";
        settle(PHOTO_FRAME_MS);
        world().release();
        EXPECT_FALSE(level->cameraScreen());
        EXPECT_FALSE(screen->parentRaw());
        // True in both cases: the photo counts when its screen has closed, whether or not the
        // picture could be saved.
        EXPECT_TRUE(level->levelTwo());
        EXPECT_EQ(faceFrame(), 1);
        EXPECT_TRUE(takesInput(*level->strip()));
        EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0) << "the records are still open";
    }
}

TEST_F(ZL04Scene, ThePhotoFirstThenTheLastRecordFromAPopupCompletesAtOnce) {
    ASSERT_TRUE(startLevel());
    toolsThroughSix();
    player.useTool(7);
    player.playColourPlates(true);
    player.useTool(8);
    player.playVisionChart(true);
    // Tool 9 is left out on purpose, as tool 8 has already ticked the record they share.
    player.useTool(10);
    player.choose(2);
    player.takePhoto();
    EXPECT_TRUE(level->levelTwo());
    // The photo alone does not complete the level while record 11 is open. The choice made below
    // supplies the last condition and must bring the report by itself.
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    player.useTool(11);
    player.choose(4);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1) << "record_8 came with tool8; the frame was the last";
    expectReleased();
    // Lets every delay run out, so that a second completion would have been heard.
    world().advance(NOTHING_DUE_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

TEST_F(ZL04Scene, TheRecordPanelShowsTheTicksAndClosesByItsButton) {
    ASSERT_TRUE(startLevel());
    player.useTool(1);
    world().tap(*level->recordIcon());
    settle(PANEL_OPEN_MS);
    auto open = levelProperty(tc::ZL013::RECORD_POPUP_ID);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->ui(), level->IconPlane());
    EXPECT_TRUE(level->ticked(1));
    world().tap(*level->IconPlane()->getChildByName("closeBtn"));
    // The entry goes at the tap, before the panel has finished sliding out; the wait below covers
    // the slide, so that the next tap finds the panel at rest.
    EXPECT_FALSE(levelProperty(tc::ZL013::RECORD_POPUP_ID));
    settle(PANEL_SHUT_MS);
    world().tap(*level->recordIcon());
    settle(PANEL_OPEN_MS);
    // The tool pop-ups are made anew for each opening, while this panel is one object that is
    // shown again.
    EXPECT_EQ(levelProperty(tc::ZL013::RECORD_POPUP_ID)->ui(), level->IconPlane()) << "the same panel again";
}

TEST_F(ZL04Scene, AQuitWhileTheRightLensGoesHomeLeavesTheChartAsleep) {
    ASSERT_TRUE(startLevel());
    toolsThroughSix();
    player.useTool(8);
    auto game = level->visionChart();
    ASSERT_TRUE(game && game->running());
    auto guide = tc::PlayerGuide__quib_94::instance();
    if (guide->hand() && guide->parentRaw()) world().tap(*guide->hand());
    auto lens = game->lens(game->ToolRightNum);
    // The guide may need more than one tap on the lens before it leaves the stage. Three is the
    // limit, so a guide that stays cannot hold up the test.
    for (int presses = 0; presses < 3 && guide->parentRaw(); ++presses) {
        world().tap(*lens);
        world().frames(1);
    }
    player.dragTo(lens, TestWorld::centreOf(*player.inChart("hitMc_1")));
    // Fixes the moment of the quit: the first eye is done, the second has not begun, and the lens
    // is still moving.
    ASSERT_EQ(game->step(), tc::VisionChartGame::Step::ToSecondEye) << "the right lens is on its way home";
    GameEvent quit(GameEvent::LEVEL_QUIT);
    level->dispatchEvent(quit);
    // Long enough for the lens to have arrived. Had its arrival still been awaited, the second eye
    // would have started by now.
    world().advance(NOTHING_DUE_MS);
    EXPECT_FALSE(game->running());
    EXPECT_FALSE(game->rightEyes) << "the second eye never began";
    expectReleased();
}

}  // namespace
}  // namespace test
