#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/common/LevelPackSupport.h"
#include "game/levels/ZL04/ZL04Fixture.h"
#include "levels/ZL04/ZL04Classes.h"
#include "levels/kit/GuideHands.h"
#include "manager/TipManager.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL04Report : public ZL04Fixture {
protected:
    void toolsThroughSix() {
        player.useTool(1);
        player.useTool(2);
        player.cleanGlasses();
        for (int k = 3; k <= 6; ++k) player.useTool(k);
    }
};

TEST_F(ZL04Report, HomeAsksForAnAdvertAndQuitsOnce) {
    ASSERT_TRUE(startLevel());
    ASSERT_TRUE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    expectReleased();
    EXPECT_FALSE(level->homeButton()->hasEventListener(eng::MouseEvent::CLICK));
    world().tap(*level->homeButton());
    world().advance(3000);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
}

TEST_F(ZL04Report, TheCompletionReleasesEverythingAndHomeThenLeavesOnce) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
    // The well-done popup was closed by its X: home still takes the child away, once.
    harness.host().clear();
    world().tap(*level->homeButton());
    world().tap(*level->homeButton());
    world().advance(3000);
    EXPECT_EQ(holder->reports, (std::vector<std::string>{GameEvent::LEVEL_COMPLETE, GameEvent::LEVEL_QUIT}));
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    EXPECT_FALSE(level->homeButton()->hasEventListener(eng::MouseEvent::CLICK));
}

TEST_F(ZL04Report, EveryOtherWayOutReleasesTheLevelAndItsPopups) {
    struct WayOut {
        const char* what;
        std::function<void()> before;
        std::function<void()> leave;
    };
    auto shellQuit = [this] {
        GameEvent quit(GameEvent::LEVEL_QUIT);
        level->dispatchEvent(quit);
    };
    auto leaveStage = [this] { holder->removeChild(level.get()); };
    const WayOut ways[] = {
        {"the shell quits the level", [] {}, shellQuit},
        {"the level leaves the stage", [] {}, leaveStage},
        {"the shell quits with the cross-hair test open", [this] {
             toolsThroughSix();
             player.useTool(9);
         }, shellQuit},
        {"the shell quits during the vision chart, a lens in hand", [this] {
             toolsThroughSix();
             player.useTool(8);
             auto lens = level->visionChart()->lens(1);
             if (auto hand = tc::PlayerGuide__quib_94::instance()->hand()) world().tap(*hand);
             world().press(*lens);
             world().move(100, 200);
             world().frames(2);
         }, shellQuit},
        {"the module is unloaded with the colour plates open", [this] {
             toolsThroughSix();
             player.useTool(7);
         }, [this] {
             holder->removeChild(level.get());
             loader->unload();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(startLevel());
        way.before();
        auto keep = level;
        auto plane = level->game_plane();
        way.leave();
        level = keep;
        if (loader->scope()) {
            expectReleased();
        } else {
            EXPECT_TRUE(level->tornDown());
            EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
        }
        if (plane) { EXPECT_TRUE(plane->closed()); }
        world().advance(3000);
        EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
        EXPECT_LE(world().stage().numChildren(), 2u) << "no overlay or pop-up left on the stage";
    }
}

TEST_F(ZL04Report, ArtThatFailsWhileTheLevelOrAPopupIsMadeLeavesTheLevelOnce) {
    for (const char* part : {"ZL013_tool", "ZL013_BabyList_7"}) {
        SCOPED_TRACE(part);
        TearDown();
        SetUp();
        auto& classes = eng::ClassRegistry::forModule(tc::ZL04_MODULE);
        classes.registerClass<BrokenArt>(part);
        // The broken class goes however the case ends, so a failed one breaks no later test.
        struct Unregister {
            eng::ClassRegistry& classes;
            std::string part;
            ~Unregister() { classes.remove(part); }
        } unregister{classes, part};
        ASSERT_TRUE(startLevel());
        if (std::string(part) == "ZL013_BabyList_7") {
            toolsThroughSix();
            player.useTool(7);
        }
        world().advance(100);
        classes.remove(part);
        EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
        EXPECT_TRUE(level->tornDown());
    }
}

}  // namespace
}  // namespace test
