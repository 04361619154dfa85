/*
 * Drives the game to its start scene and checks the buttons, the layout and the requests sent to
 * the host. The StartSceneTest cases run the real flow: start() comes first, then taps and
 * advance() move the game on, and sounds, host requests and the scene stack show the result. Cases
 * that count host requests call connectHost() before start() and host().clear() after it, so that
 * just the taps are counted. CharacterLayout leaves that flow aside and builds a StartSceneBase
 * around a hand-made clip, which lets it choose the character's size.
 */
#include <gtest/gtest.h>

#include "StartScene.h"
#include "modules/ad/AppStoreButton.h"
#include "modules/ad/MiniGame.h"
#include "engine/display/Shape.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/MakeScene.h"
#include "game/t/Utils.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "support/NamedCase.h"

namespace test {
namespace {

class StartSceneTest : public FlowFixture {
protected:
    // Taps of the start button before the level select has been entered.
    int startGames = 0;
    // Called after start(), because it listens on the scene that is up at that moment. The
    // listener writes to the fixture's own counter through the captured this.
    void countStartGames() {
        startScene().addEventListener(tc::GameBaseEvent::START_GAME, eng::anonymous([this](eng::Event&) { ++startGames; }));
    }
};

TEST_F(StartSceneTest, ATapOnTheDimmedStartButtonStartsSilently) {
    start();
    countStartGames();
    // Pins the premise: the tap has to land before the scene is ready, since a ready scene plays
    // the click sound, as the next test shows.
    ASSERT_FALSE(startScene().ready());
    auto& button = *startScene().startButton();
    tap(button);
    tap(button);  // the live scene has already made way for its sliding picture
    advance(450);
    EXPECT_EQ(startGames, 1);
    // The start scene and the level select. A second START_GAME from the double tap would show up
    // in the count above.
    EXPECT_EQ(main().stack()->length(), 2);
    EXPECT_TRUE(levelsScene().stage());
    EXPECT_EQ(plays("ClickSound1_C"), 0u);
}

TEST_F(StartSceneTest, TheLitStartButtonBreathesAndClicks) {
    start();
    advance(1500);
    ASSERT_TRUE(startScene().ready());
    auto& button = *startScene().startButton();
    // Sampled once the scene is ready, because the check is relative: after a further 900 the
    // button has to be smaller than at this moment.
    double scale = button.scaleX();
    advance(900);
    EXPECT_LT(button.scaleX(), scale) << "breathing shrinks it";
    tapAndSlide(button);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    EXPECT_TRUE(levelsScene().stage());
}

TEST_F(StartSceneTest, CornerButtonsStackDownwardAndPromotionButtonsAreAspectCorrected) {
    start();
    auto& rate = startChild("rateMe_mc");
    auto& mute = startChild("mute_mc");
    EXPECT_DOUBLE_EQ(rate.x(), mute.x());
    EXPECT_GT(mute.y(), rate.y() + rate.height() / 2);
    EXPECT_NEAR(rate.width(), tc::Utils::BUTTON_W(), 1e-9);
    for (const char* name : {"velkarn_mc_a_", "appWall_mc_a_", "title_mc", "start_mc"}) {
        auto& obj = startChild(name);
        // The scale on screen is the object's own scale times the stage's, and it has to be equal
        // on both axes. With a stage scale of 2 across and 1 down, for example, scaleX must be
        // half of scaleY, or the picture would look stretched.
        EXPECT_NEAR(obj.scaleX() * tc::GameInfo::stageScaleX, obj.scaleY() * tc::GameInfo::stageScaleY, 1e-9) << name;
    }
}

TEST_F(StartSceneTest, TheWidgetsTakeThePlaceholdersPlacesAndFormAColumnOfTheirOwn) {
    start();
    auto& clip = *startScene().clip();
    EXPECT_FALSE(clip.getChildByName("miniGame_mc"));
    EXPECT_FALSE(clip.getChildByName("appStore_mc"));
    std::shared_ptr<tc::MiniGame> miniGame;
    std::shared_ptr<tc::AppStoreButton> appStore;
    // The placeholders' names are gone from the clip, so the widgets are looked up by type among
    // its direct children.
    for (const auto& child : clip.children()) {
        if (auto m = std::dynamic_pointer_cast<tc::MiniGame>(child)) miniGame = m;
        if (auto a = std::dynamic_pointer_cast<tc::AppStoreButton>(child)) appStore = a;
    }
    ASSERT_TRUE(miniGame);
    ASSERT_TRUE(appStore);
    EXPECT_EQ(miniGame->iconSize(), 50);
    EXPECT_EQ(appStore->iconSize(), 45);
    // The two widgets share the top two places in either order: with 10 children, index 8 or 9
    // passes.
    EXPECT_GE(clip.getChildIndex(miniGame.get()), clip.numChildren() - 2) << "on top of the drawn children";
    // The drawing puts both in the top right corner, away from the rate-me button's column.
    EXPECT_GT(miniGame->x(), 187.5);
    // 187.5 is the middle of the 375 wide stage, so the check above puts the column in the right
    // half.
    EXPECT_DOUBLE_EQ(appStore->x(), miniGame->x());
    EXPECT_GT(appStore->y(), miniGame->y());
}

TEST_F(StartSceneTest, RateMeAsksTheHostForTheRatingPage) {
    connectHost();
    start();
    host().clear();
    tap(startChild("rateMe_mc"));
    EXPECT_EQ(host().count("PLOVANTI_RATE_ME"), 1);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
}

TEST_F(StartSceneTest, PromotionButtonsSendTheirEventAndAnalyticsKeys) {
    connectHost();
    start();
    host().clear();
    std::vector<std::string> order;
    // Records how many analytics keys had been sent when the event arrived. The entry "0" proves
    // that the event goes out before its key, which comparing the final lists could not show.
    startScene().addEventListener(tc::StartScene::TO_VELKARN_DRESSUP, eng::anonymous([&](eng::Event& e) {
                                      EXPECT_FALSE(e.bubbles());
                                      order.push_back("event, keys so far: " + std::to_string(trackedKeys().size()));
                                  }));
    tap(startChild("velkarn_mc_a_"));
    EXPECT_EQ(order, std::vector<std::string>{"event, keys so far: 0"});
    tap(startChild("appWall_mc_a_"));
    // The host log is not cleared between the two taps, so the keys of both appear here in tap
    // order.
    EXPECT_EQ(trackedKeys(), (std::vector<std::string>{"__startSGame", "__startAPI"}));
    EXPECT_EQ(host().count("PLOVANTI_OPEN_APP_STORE"), 1);
    for (const auto& r : host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS")) {
        EXPECT_TRUE(r.data["data"].isNone()) << "the key alone";
        EXPECT_FALSE(r.data["toGobrix"].asBool());
    }
    EXPECT_EQ(plays("ClickSound1_C"), 2u);
}

// The character stands on the bottom edge, centred, 0.8 of the height tall unless that would
// make it wider than 0.95 of the width; then it is exactly as wide as the stage.
struct CharacterCase : test::NamedCase {
    // Size of the drawing before the layout scales it; fitsWidth tells which of the two rules
    // should decide the final size.
    double width, height;
    bool fitsWidth;
};

class CharacterLayout : public FlowFixture, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterLayout, StandsOnTheBottomEdgeCentred) {
    const CharacterCase& c = GetParam();
    tc::GameInfo::init(world().stagePtr(), 375, 512, false);
    // Makes two identical drawings, one for the scene and one for reference. The offset of 30 and
    // -40 makes sure that the layout really moves the character and does not just find it in
    // place.
    auto drawn = [&] {
        auto ren = std::make_shared<eng::Sprite>();
        ren->graphics().beginFill(0x884422);
        ren->graphics().drawRect(0, 0, c.width, c.height);
        ren->setX(30);
        ren->setY(-40);
        return ren;
    };
    auto clip = std::make_shared<eng::Sprite>();
    auto ren = drawn();
    ren->setName("ren_mc");
    clip->addChild(ren);
    auto scene = tc::makeScene<tc::StartSceneBase>(clip);
    // Scaled by height alone, so it gives the width that the 0.8 rule would lead to and the
    // proportions that must survive the width rule.
    auto reference = drawn();
    tc::LayoutUtils::adjustHeightTo(*reference, 0.8 * 512);

    eng::Rect box = ren->getBounds(scene.get());
    EXPECT_NEAR(box.y + box.height, 512, 1e-6);
    EXPECT_NEAR(box.x + box.width / 2, 187.5, 1e-6);
    if (c.fitsWidth) {
        EXPECT_NEAR(box.height, 0.8 * 512, 1e-6);
        EXPECT_NEAR(box.width, reference->width(), 1e-6);
    } else {
        EXPECT_NEAR(box.width, 375, 1e-6);
        EXPECT_NEAR(box.height / box.width, reference->height() / reference->width(), 1e-9) << "scaled evenly";
    }
}

// The height rule asks for 0.8 * 512 = 409.6. Scaled evenly, Narrow becomes 204.8 wide, below the
// limit of 0.95 * 375 = 356.25, and keeps that size. Wide would become 2457.6 wide, so it is cut
// to 375 and its height drops to 62.5.
INSTANTIATE_TEST_SUITE_P(StartScene, CharacterLayout,
                         ::testing::Values(CharacterCase{"Narrow", 50, 100, true}, CharacterCase{"Wide", 600, 100, false}),
                         test::CaseName());

}  // namespace
}  // namespace test
