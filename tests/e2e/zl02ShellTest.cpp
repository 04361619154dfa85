/*
 * Plays the real second level inside the whole game, once through to the well-done popup and once
 * left by home from the heart scene. enterTheHeartLevel has to run first: it fills doc, which the
 * player reads through its lambda, and stage. The body tools come before the heart scene, and the
 * second test also checks that leaving stops what the level had running outside its own document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL02/ZL02Player.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL02/ZL031_heart_4.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/GuideHands.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// The whole game with the real heart level, opened from the level select once level 1 is done.
class ZL02InTheGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useRealLevelPack("ZL02.swf");
        player = std::make_unique<ZL02Player>(world(), [this] { return doc; });
    }
    void TearDown() override {
        // The breathing state belongs to the class and not to a level object, so it would carry
        // over into the next test.
        tc::ZL031_heart_4_SneezeBreathing::resetForTests();
        FlowFixture::TearDown();
    }

    std::shared_ptr<tc::ZL031_heart_4> document() const {
        auto level = main().currentLevel();
        return level ? std::dynamic_pointer_cast<tc::ZL031_heart_4>(level->content()) : nullptr;
    }

    void enterTheHeartLevel() {
        markCompleted({1});
        start();
        toLevelSelect();
        tap(levelButton(2));
        advance(450 + 1000 + 200);
        doc = document();
        ASSERT_TRUE(doc) << "the heart level did not load";
        // Kept apart from doc because the stage is still asked about listeners after the level has
        // left it. The static cast is unchecked and relies on the pinned object being a Stage.
        stage = std::static_pointer_cast<eng::Stage>(doc->stage()->pin());
        listenForReports(*doc);
    }


    std::shared_ptr<tc::ZL031_heart_4> doc;
    std::shared_ptr<eng::Stage> stage;
    std::unique_ptr<ZL02Player> player;
};

TEST_F(ZL02InTheGame, AChildPlaysTheHeartLevelFromTheLevelSelectToTheWellDonePopup) {
    enterTheHeartLevel();
    player->okDoctor();
    player->holdOn(player->strip("tool1_1"), player->body("dirty1_1"), 2000);
    EXPECT_TRUE(doc->manualTool()->finished());
    player->settle(ZL02Player::NEXT_PAGE_MS);
    // This tool has two spots to treat, and both are handed over in one call.
    player->treat(player->strip("tool2"), {player->body("dirty2_1"), player->body("dirty2_2")});
    player->settle(ZL02Player::NEXT_PAGE_MS);

    // The connection pop-up, closed once, then won.
    world().press(*player->strip("tool3Game"));
    world().release();
    advance(ZL02Player::POPUP_IN_MS);
    tap(*doc->connectionPanel()->closeBtn());
    advance(500);
    // Closing the pop-up early earns nothing: tool3 stays hidden until connect() has won the game.
    EXPECT_FALSE(player->strip("tool3")->visible());
    player->connect();
    EXPECT_TRUE(player->strip("tool3")->visible());

    // The digit picks both tool and spot, so "3" takes tool3 to dirty3_1. The wait after each lets
    // the next page come in.
    for (const char* n : {"3", "4", "5", "6"}) {
        player->treat(player->strip(std::string("tool") + n), {player->body(std::string("dirty") + n + "_1")});
        player->settle(ZL02Player::NEXT_PAGE_MS);
    }
    EXPECT_GE(doc->dianjiInt(), 3) << "three jolts from the pacemaker";
    ASSERT_TRUE(doc->heartModule());
    player->treatHeartUpToThePopup();
    player->treatInsecticide();
    // After these 2100 ms the heart module still exists but has no parent, which is how its
    // removal from the display shows.
    player->settle(800 + 1200 + 100);
    EXPECT_FALSE(doc->heartModule()->parentRaw()) << "\"heartOver\" took the heart scene away";
    player->okClosingDoctor();
    advance(3000);

    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(saved("level2_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";
}

TEST_F(ZL02InTheGame, HomeInTheHeartSceneLeavesOnceAndNoListenerIsLeft) {
    enterTheHeartLevel();
    player->okDoctor();
    player->treatBody();
    auto heart = doc->heartModule();
    ASSERT_TRUE(heart);
    tap(*heart->homeBtn());
    tap(*heart->homeBtn());
    advance(700 + 1000 + 450 + 200);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
    // The fixture's doc still keeps the level alive here, so the listener is gone because leaving
    // removed it, not because the object was destroyed. The guide and the breathing state are
    // reached statically and are checked for the same reason.
    EXPECT_FALSE(stage->hasEventListener(tc::ZL031_heart_4::DIANJI));
    EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding());
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
}

}  // namespace
}  // namespace test
