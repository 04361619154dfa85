/*
 * Checks the opening scene of level ZL01: how it is laid out, how the strip's tools unlock and
 * return, how the detector arrives, and how the finished patient brings in the baby panel. Tests
 * that need just the outcome use player.treat(), which waits until spot and tool are done. Those
 * that look at a moment in the middle use lift(), which leaves the tool in the air, and step the
 * clock themselves. The strip's three tools have to be finished in order before the detector can
 * be used.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL01/ZL01Classes.h"
#include "modules/ad/AppStoreButton.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/kit/GuideHands.h"

namespace test {
namespace {

// The stage size for the expected positions. The baby panel also starts its slide at x W, just off
// the right edge.
constexpr double W = 375, H = 512;

class ZL01PatientScene : public ZL01Fixture {
protected:
    // Presses a tool and moves it onto a stage point without letting go.
    void lift(const eng::DisplayObjectPtr& tool, eng::Point to) {
        // The pointer is still down when this returns, so the caller has to release it. The goal
        // is a fixed point: that suits dirty1_1 and dirty4_1, which keep still while the patient
        // grows, but a spot on the patient itself would move away from it.
        eng::Point from = TestWorld::centreOf(*tool);
        world().press(from.x, from.y);
        world().frames(1);
        for (int i = 1; i <= 6; ++i) {
            world().move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
            world().frames(1);
        }
    }
    // An object that is not a container has no mouseChildren flag, so for it mouseEnabled alone
    // decides.
    static bool takesInput(const eng::DisplayObject& obj) {
        auto c = dynamic_cast<const eng::Container*>(&obj);
        return obj.mouseEnabled() && (!c || c->mouseChildren());
    }
};

TEST_F(ZL01PatientScene, TheSceneStandsAsDrawnWithItsMusicAndSounds) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(level->levelID(), "ZL029");
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->soundName(), "ZL029_sound_bg_copy30");
    // Looks each row up by its id and compares the class name, so a sound registered under the
    // wrong id fails here with that id in the message.
    for (const auto& row : tc::LevelMusics_Copy030::instance().rows()) {
        auto sound = eng::SoundEffectManager::instance().sound(row.id);
        ASSERT_TRUE(sound) << row.id;
        EXPECT_EQ(sound->name(), row.soundClass);
    }

    eng::Rect patient = level->patient()->getBounds(level.get());
    // At 0.9 of 512 the patient is 460.8 high and stands on the bottom edge, which leaves 51.2
    // units free above it.
    EXPECT_NEAR(patient.height, 0.9 * H, 1e-6);
    EXPECT_NEAR(patient.x + patient.width / 2, W / 2, 1e-6);
    EXPECT_NEAR(patient.y + patient.height, H, 1e-6);
    EXPECT_FALSE(takesInput(*level->patient()));

    // The two lifted spots stand on the level, above the patient, and keep still while it grows.
    for (const char* name : {"dirty1_1", "dirty4_1"}) {
        auto spot = clipAt(name);
        ASSERT_TRUE(spot);
        EXPECT_GT(level->getChildIndex(spot.get()), level->getChildIndex(level->patient().get()));
        EXPECT_EQ(spot->currentFrame(), 1);
        EXPECT_FALSE(spot->mouseEnabled());
    }

    auto bar = level->strip()->getChildByName("ToolBar");
    EXPECT_NEAR(level->strip()->y(), H - bar->getBounds(level.get()).height, 1e-6);
    EXPECT_NEAR(level->strip()->getBounds(level.get()).width, W, 1e-6);

    EXPECT_EQ(level->detector()->name(), "tool4");
    // The detector waits left of the stage at x -150 and later slides to its target at 46.
    EXPECT_EQ(level->detector()->x(), -150);
    EXPECT_EQ(level->detector()->y(), 366);
    EXPECT_EQ(level->detectorTarget(), 46);
    EXPECT_FALSE(takesInput(*level->detector()));

    auto home = level->homeButton();
    ASSERT_TRUE(home);
    EXPECT_TRUE(std::abs(home->width() - 50) < 1e-6 || std::abs(home->height() - 50) < 1e-6) << "50 units, aspect-corrected";
    auto wall = std::dynamic_pointer_cast<tc::AppStoreButton>(level->appWallButton());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->parentRaw(), level.get());
    // The icon size is cut to a whole number three times: in stage units, in screen pixels, and
    // after the division by the dpi factor. A home button 50 wide gives 40 units; at 2 pixels a
    // unit and a factor of 2 that is 80 pixels and a size of 40. Rounding just once at the end
    // could differ by one.
    int pixels = static_cast<int>(tc::LayoutUtils::flashWidthToScreenWidth(std::trunc(home->width() * 0.8)));
    EXPECT_EQ(wall->iconSize(), static_cast<int>(pixels / tc::GameInfo::dpiScaleFactor));
    EXPECT_EQ(wall->x(), home->x());
    EXPECT_EQ(wall->y(), home->y() + home->height());

    auto guide = tc::PlayerGuide::instance();
    EXPECT_EQ(guide->parentRaw(), level.get());
    EXPECT_TRUE(guide->guiding());
    world().press(5, 500);
    world().release(5, 500);
    EXPECT_FALSE(guide->parentRaw()) << "the first press anywhere on the level sends the guide away";
}

TEST_F(ZL01PatientScene, TheStripToolsOpenInTurnAndTheBadgeTakesTheFirstTap) {
    ASSERT_TRUE(startLevel());
    auto tool2 = std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool("tool2"));
    auto tool3 = std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool("tool3"));
    // Frame 2 is the look of a tool that is not open yet; frame 1 is open and frame 3 is lifted.
    EXPECT_EQ(tool2->currentFrame(), 2);
    EXPECT_EQ(tool3->currentFrame(), 2);
    EXPECT_FALSE(takesInput(*tool2));

    // Finishing tool1 opens the next tool alone: tool2 changes to frame 1 while tool3 stays on
    // frame 2.
    player.treat(player.stripTool("tool1"), at("dirty1_1"));
    EXPECT_EQ(tool2->currentFrame(), 1);
    EXPECT_EQ(tool3->currentFrame(), 2);

    eng::Point home{tool2->x(), tool2->y()};
    // Clears what the host has recorded so far, so the count of 1 below belongs to this tap.
    harness.host().clear();
    player.tapBadge(tool2);
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_EMBED_UI_AD"), 1);
    EXPECT_FALSE(tool2->getChildByName("getfree_mc")->visible());
    EXPECT_EQ(tool2->x(), home.x);
    EXPECT_EQ(tool2->y(), home.y);
    EXPECT_EQ(tool2->currentFrame(), 1) << "the tap started no drag";

    // With the badge gone, the same tool now follows the pointer. The host's count stays at 1, so
    // the badge asks once.
    lift(tool2, {300, 200});
    EXPECT_EQ(tool2->currentFrame(), 3);
    world().release();
    settle();
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_EMBED_UI_AD"), 1);
}

TEST_F(ZL01PatientScene, AToolLetGoOffItsSpotsGoesHomeAndThePatientShrinksBack) {
    ASSERT_TRUE(startLevel());
    auto tool1 = player.stripTool("tool1");
    eng::Point home{tool1->x(), tool1->y()};
    double scale = level->patient()->scaleX();
    // This point lies off the tool's spots, so nothing catches the tool and it is still in the air
    // when the zoom is measured.
    lift(tool1, {330, 40});
    world().advance(ZL01Player::ZOOM_MS);
    // The zoom multiplies the patient's own scale by 1.1, so 0.5 would become 0.55. The strip
    // takes no input while a tool is up.
    EXPECT_NEAR(level->patient()->scaleX(), scale * 1.1, 1e-9);
    EXPECT_FALSE(takesInput(*level->strip()));
    world().release();
    world().advance(ZL01Player::ZOOM_MS);
    EXPECT_EQ(tool1->x(), home.x);
    EXPECT_EQ(tool1->y(), home.y);
    EXPECT_NEAR(level->patient()->scaleX(), scale, 1e-9);
    EXPECT_TRUE(takesInput(*level->strip()));
    EXPECT_EQ(plays("ZL029_fx_nice_copy30"), 0u);
}

TEST_F(ZL01PatientScene, AToolOnItsSpotHidesAtOnceAndComesBackWhenTheSpotIsDone) {
    ASSERT_TRUE(startLevel());
    auto tool1 = std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool("tool1"));
    eng::Point home{tool1->x(), tool1->y()};
    double scale = level->patient()->scaleX();
    auto spot = clipAt("dirty1_1");
    // The catch happens during the drag, before the release: the tool is hidden and already back
    // at its home place while the pointer is still down.
    lift(tool1, TestWorld::centreOf(*spot));
    EXPECT_FALSE(tool1->visible());
    EXPECT_EQ(tool1->x(), home.x);
    EXPECT_EQ(tool1->y(), home.y);
    EXPECT_TRUE(spot->isPlaying());
    world().release();
    world().advance(ZL01Player::ZOOM_MS);
    EXPECT_NEAR(level->patient()->scaleX(), scale, 1e-9) << "the catch ends the zoom while the spot plays on";

    while (!tool1->visible() && world().now() < ZL01Player::TOOL_BACK_WITHIN_MS) world().frames(1);
    EXPECT_TRUE(tool1->visible());
    // The wait above ends on the first frame that shows the tool again, so its fade has only begun
    // and alpha is still below 1.
    EXPECT_LT(tool1->alpha(), 1);
    EXPECT_EQ(spot->currentFrame(), 1) << "this spot starts again after each clean";
    world().advance(ZL01Player::FADE_BACK_MS);
    EXPECT_EQ(tool1->alpha(), 1);
    EXPECT_EQ(tool1->currentFrame(), 2) << "a finished strip tool shows its unavailable frame";
    EXPECT_EQ(plays("ZL029_fx_nice_copy30"), 1u);
}

TEST_F(ZL01PatientScene, TheDetectorWaitsForTool3ThenSlidesInAndShowsTheWay) {
    ASSERT_TRUE(startLevel());
    player.treat(player.stripTool("tool1"), at("dirty1_1"));
    auto sponge = player.stripTool("tool2");
    player.tapBadge(sponge);
    // tool2 has three spots, and all of them have to be done before tool3 opens.
    for (const char* spot : {"dirty2_1", "dirty2_2", "dirty2_3"}) player.treat(sponge, player.patientPart(spot));
    player.treat(player.stripTool("tool3"), player.patientPart("dirty3_1"));
    // One of tool3's two spots is done, which is not enough to bring the detector in.
    EXPECT_EQ(level->detector()->x(), -150);
    EXPECT_FALSE(takesInput(*level->detector()));

    player.treat(player.stripTool("tool3"), player.patientPart("dirty3_2"));
    EXPECT_EQ(level->detector()->x(), 46);
    EXPECT_TRUE(takesInput(*level->detector()));
    // The sound plays once for each finished tool and not for each spot: six spots were treated,
    // but three tools were finished.
    EXPECT_EQ(plays("ZL029_fx_nice_copy30"), 3u);
    auto guide = tc::PlayerGuide::instance();
    EXPECT_EQ(guide->parentRaw(), level.get());
    EXPECT_TRUE(guide->guiding());
    // Takes the origin of hit_mc to stage coordinates and from there into the level's, because
    // pointA is compared in the level's own units.
    eng::Point hit = level->globalToLocal(level->detector()->getChildByName("hit_mc")->localToGlobal({0, 0}));
    EXPECT_NEAR(guide->pointA().x, hit.x, 1e-6);
    EXPECT_NEAR(guide->pointA().y, hit.y, 1e-6);
}

// A detector drawn right of its origin: the same art moved 60 units to the right.
class RightDrawnDetector : public eng::TimelineClip {
public:
    // Moves the children and leaves the clip's own x alone, so the drawing's bounds shift while
    // its origin stays put.
    void symbolBuilt() {
        for (const auto& child : children()) child->setX(child->x() + 60);
    }
};

TEST_F(ZL01PatientScene, ADetectorDrawnRightOfItsOriginStartsAndStopsFurtherLeft) {
    auto& classes = eng::ClassRegistry::forModule(tc::ZL01_MODULE);
    // Registered before startLevel(), so the detector is built from this class when the level
    // makes it.
    classes.registerClass<RightDrawnDetector>("ZL029_oxygen_copy30");
    // The destructor also runs when an ASSERT leaves the test early, so the replaced class can't
    // stay behind for the tests that follow.
    struct Unregister {
        eng::ClassRegistry& r;
        ~Unregister() { r.remove("ZL029_oxygen_copy30"); }
    } unregister{classes};
    // Two starts show that the placing comes out the same for a freshly loaded level. The class is
    // registered again after the fixture is rebuilt and before the second load.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 1) {
            TearDown();
            SetUp();
            classes.registerClass<RightDrawnDetector>("ZL029_oxygen_copy30");
        }
        ASSERT_TRUE(startLevel());
        ASSERT_TRUE(std::dynamic_pointer_cast<RightDrawnDetector>(level->detector()));
        // Start and target both lie 150 further left than with the usual art (-150 to -300, 46 to
        // -104), so the slide is still 196 units long. The y is 150 less too, 216 against 366.
        EXPECT_EQ(level->detector()->x(), -300);
        EXPECT_EQ(level->detector()->y(), 216);
        EXPECT_EQ(level->detectorTarget(), -104);
    }
}

TEST_F(ZL01PatientScene, ThePatientAllCleanSlidesTheBabyPanelInOverEverything) {
    ASSERT_TRUE(startLevel());
    player.treat(player.stripTool("tool1"), at("dirty1_1"));
    auto sponge = player.stripTool("tool2");
    player.tapBadge(sponge);
    for (const char* spot : {"dirty2_1", "dirty2_2", "dirty2_3"}) player.treat(sponge, player.patientPart(spot));
    for (const char* spot : {"dirty3_1", "dirty3_2"}) player.treat(player.stripTool("tool3"), player.patientPart(spot));

    auto detector = level->detector();
    auto target = clipAt("dirty4_1");
    // treat() would let its settling time pass and could miss the panel at the start of its slide,
    // so the tool is lifted and released by hand.
    lift(detector, TestWorld::centreOf(*target));
    world().release();
    EXPECT_FALSE(detector->visible());
    while (!level->babyPanel() && world().now() < ZL01Player::PANEL_MADE_WITHIN_MS) world().frames(1);
    auto panel = level->babyPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->x(), W);
    // The panel has to be the topmost child, or the strip and the detector, still visible during
    // the slide, would be drawn over it.
    EXPECT_EQ(level->getChildIndex(panel.get()), level->numChildren() - 1);
    EXPECT_EQ(plays("ZL029_somthing_enter_fx_copy30"), 1u);
    EXPECT_EQ(plays("ZL029_fx_nice_copy30"), 4u);
    EXPECT_TRUE(level->patient()->visible());

    world().advance(ZL01Player::PANEL_SLIDE_MS);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_FALSE(eng::TweenManager::instance().isTweening(panel.get()));
    // The scene is hidden once the panel covers it, not earlier: the patient was still visible
    // when the slide began.
    EXPECT_FALSE(level->patient()->visible());
    EXPECT_FALSE(level->strip()->visible());
    EXPECT_FALSE(level->detector()->visible());
    EXPECT_FALSE(level->getChildByName("dirty1_1")) << "the first lifted spot leaves the level";
    // This spot stays on the level because the detector needs it again to bring back a closed
    // panel.
    EXPECT_TRUE(level->getChildByName("dirty4_1"));
    EXPECT_TRUE(takesInput(*panel));
}

TEST_F(ZL01PatientScene, TheEyesFollowThePointerUntilTheLevelEnds) {
    ASSERT_TRUE(startLevel());
    auto eyes = std::dynamic_pointer_cast<eng::Container>(level->patient()->getChildByName("eyesMc"));
    auto pupil = world().find(*eyes, "eye_right/eye");
    world().move(375, 100);
    // Keeps the pupil's place as a number before the second move changes it. The two looks are
    // then told apart by their sign, right above zero and left below.
    double lookingRight = pupil->x();
    world().move(0, 100);
    EXPECT_GT(lookingRight, 0);
    EXPECT_LT(pupil->x(), 0);
    EXPECT_NE(world().find(*level->patient(), "browMcTo/browMc")->y(), 0);
}

TEST_F(ZL01PatientScene, TheEggAsksForTheSongGameWithNeitherAnswerNorLabel) {
    ASSERT_TRUE(startLevel());
    auto egg = level->eggButton();
    ASSERT_TRUE(egg);
    // The scale at rest is kept so that the breathing shows as a difference, whichever way the egg
    // has changed by then.
    double scale = egg->scaleX();
    world().advance(ZL01Player::BREATH_MS);
    EXPECT_NE(egg->scaleX(), scale) << "the egg breathes";
    world().tap(*egg);
    ASSERT_EQ(holder->games.size(), 1u);
    EXPECT_EQ(holder->games[0].id, "XY003");
    // A gate's request carries a label and a callback that opens the gate. The egg passes neither,
    // as it has nothing to unlock.
    EXPECT_FALSE(holder->games[0].callback);
    EXPECT_FALSE(holder->games[0].label);
}

}  // namespace
}  // namespace test
