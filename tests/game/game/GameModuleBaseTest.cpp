/*
 * Tests module documents apart from the shell that loads them: their ids, music, mini-game
 * requests, notifications and advert state, and the copying of game events. The fixture puts
 * static state back before a test, then the tests drive a document mostly by adding it to and
 * removing it from the harness stage. Music is read from the current channel and the stack size of
 * GameBackgroundSoundManager, and host effects from the requests the harness host recorded.
 * Delayed work runs when a test advances the harness clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/LevelBase.h"
#include "game/SmartGameBase.h"
#include "game/t/cutscenes/CutscenesBase.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"

namespace shelltest {

// Passes no id to its base, so moduleID() has to be worked out from the class.
class Nameless : public tc::GameModuleBase {};
// Passes an explicit id, which levelID() returns unchanged.
class NamedLevel : public tc::LevelBase {
public:
    NamedLevel() : LevelBase("ZL029") {}
};

}  // namespace shelltest

namespace {

using tc::GameBackgroundSoundManager;
using tc::GameEvent;

class DocumentBaseTest : public ::testing::Test {
protected:
    // Mixer, music stack, notification counter and sound assets are static and outlive a test, so
    // they are reset before the harness and the sounds are set up.
    void SetUp() override {
        eng::SoundMixer::instance().reset();
        GameBackgroundSoundManager::resetForTests();
        tc::GameModuleBase::resetForTests();
        tc::SoundAssets::resetForTests();
        // The main pack stays loaded for the whole process, so later tests find its library and
        // skip the load.
        if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
        harness.host().install();
        harness.initGameInfo();
        music = tc::SoundAssets::getEffectSound(2);
        other = tc::SoundAssets::getEffectSound(3);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // both sounds without checking them.
        ASSERT_TRUE(music && other);
    }
    // The music stack is static and would otherwise keep this test's entries after the fixture is
    // gone.
    void TearDown() override { GameBackgroundSoundManager::resetForTests(); }
    // The empty string stands both for no current channel and for one that has stopped. Tests that
    // must know the entry is really gone also check stackSize().
    static std::string playing() {
        auto ch = GameBackgroundSoundManager::getCurrentBackgroundSound();
        return ch && ch->playing() ? ch->soundName() : "";
    }
    test::GameHarness harness;
    eng::SoundPtr music, other;
};

// An id has three sources: the constructor argument, then the name under which the class is
// registered, then the qualified C++ name. The class is registered between two builds to show that
// the registered name wins over the qualified one.
TEST_F(DocumentBaseTest, AnEmptyIdIsTheQualifiedNameOfTheDocumentsOwnClass) {
    auto doc = std::make_shared<shelltest::Nameless>();
    EXPECT_EQ(doc->moduleID(), "shelltest::Nameless");
    EXPECT_EQ(std::make_shared<shelltest::NamedLevel>()->levelID(), "ZL029");
    eng::ClassRegistry::forModule("shelltestModule").registerClass<shelltest::Nameless>("NamelessDoc");
    EXPECT_EQ(std::make_shared<shelltest::Nameless>()->moduleID(), "NamelessDoc") << "the registered name first";
    // The registry is shared by the process, so the name is taken out again; otherwise a repeated
    // run would get "NamelessDoc" in the first expectation.
    eng::ClassRegistry::forModule("shelltestModule").remove("NamelessDoc");
}

// Off the stage setBackgroundSound only remembers the sound. The 0.3 is not kept: the arrival
// starts the music at 1, and the document's own getter then reports 1 as well.
TEST_F(DocumentBaseTest, MusicSetOffTheStagePlaysFromTheArrivalAtFullVolume) {
    auto doc = std::make_shared<shelltest::NamedLevel>();
    doc->setBackgroundSound(music, 0.3);
    EXPECT_EQ(playing(), "");
    harness.stage().addChild(doc);
    EXPECT_EQ(playing(), music->name());
    EXPECT_DOUBLE_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound()->volume(), 1);
    EXPECT_DOUBLE_EQ(doc->getBackgroundSoundVolume(), 1);
}

TEST_F(DocumentBaseTest, MusicSetOnTheStagePlaysAtItsVolumeAndLaterArrivalsAtFullVolume) {
    auto doc = std::make_shared<shelltest::NamedLevel>();
    harness.stage().addChild(doc);
    // On the stage the call starts the music itself, so here the 0.3 takes effect at once.
    doc->setBackgroundSound(music, 0.3);
    EXPECT_DOUBLE_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound()->volume(), 0.3);
    harness.stage().removeChild(doc);
    EXPECT_EQ(playing(), "") << "it leaves with the document";
    // An empty stack shows that the entry was removed with the document, not merely stopped.
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 0u);
    harness.stage().addChild(doc);
    EXPECT_EQ(playing(), music->name());
    EXPECT_DOUBLE_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound()->volume(), 1);
    EXPECT_EQ(GameBackgroundSoundManager::stackSize(), 1u);
}

// The refusal depends on a music being set at all, not on a difference, so the loop tries the same
// sound first and then another. The document is never put on the stage, so the rule holds there
// too.
TEST_F(DocumentBaseTest, ASecondMusicIsRefusedEvenWhenItIsTheSame) {
    auto doc = std::make_shared<shelltest::NamedLevel>();
    doc->setBackgroundSound(music);
    for (const auto& again : {music, other}) {
        try {
            doc->setBackgroundSound(again);
            FAIL() << "no error";
        } catch (const eng::GameError& e) {
            EXPECT_STREQ(e.what(), "Has set the background sound!");
        }
    }
    EXPECT_EQ(doc->backgroundSound(), music);
}

TEST_F(DocumentBaseTest, ADocumentThatLeavesWhileCoveredTakesItsMusicWithIt) {
    auto level = std::make_shared<shelltest::NamedLevel>();
    auto game = std::make_shared<shelltest::Nameless>();
    level->setBackgroundSound(music);
    game->setBackgroundSound(other);
    harness.stage().addChild(level);
    harness.stage().addChild(game);
    EXPECT_EQ(playing(), other->name());
    // The channel itself is compared later, not its name, so a restart of the same sound would be
    // noticed.
    auto covering = GameBackgroundSoundManager::getCurrentBackgroundSound();
    // The level leaves from under the covering music. Its entry must go from the middle of the
    // stack, or removing the game would uncover it and start it again.
    harness.stage().removeChild(level);
    EXPECT_EQ(GameBackgroundSoundManager::getCurrentBackgroundSound(), covering) << "the covering music plays on";
    harness.stage().removeChild(game);
    EXPECT_EQ(playing(), "") << "the level's music does not come back after it has gone";
}

// The listener records the music playing at the moment of the event, so one list checks two
// things. A single entry means one event over two arrivals, and the sound's name in it means the
// music was already running; an event sent before the music would have recorded an empty string.
TEST_F(DocumentBaseTest, AMiniGameAnnouncesItselfOnlyAtItsFirstArrivalAfterItsMusicStarts) {
    auto game = std::make_shared<tc::SmartGameBase>("XY002");
    game->setBackgroundSound(music);
    std::vector<std::string> heard;
    game->addEventListener(GameEvent::SMART_GAME_START, eng::on(game.get(), "start", [&](eng::Event&) {
                               heard.push_back(playing());
                           }));
    harness.stage().addChild(game);
    harness.stage().removeChild(game);
    harness.stage().addChild(game);
    EXPECT_EQ(heard, std::vector<std::string>{music->name()});
    EXPECT_EQ(game->miniGameID(), "XY002");
}

// A document built inside a module scope gives that scope its own PropertyRegistry. Passing false
// as the second argument of SmartGameBase turns this off, and the scope goes on using the main
// registry.
TEST_F(DocumentBaseTest, ADocumentMadeInAModuleScopeKeepsABehaviourRegistryOfItsOwn) {
    auto moduleScope = eng::Scope::create("module test", eng::Scope::root());
    std::shared_ptr<tc::PropertyRegistry> own, shared;
    {
        eng::ScopeGuard inModule(moduleScope);
        auto doc = std::make_shared<shelltest::NamedLevel>();
        // current() depends on the active scope, so it is read while the guard is still in place.
        // The shared pointer keeps the registry for the comparison after the block.
        own = tc::PropertyManager::current();
    }
    EXPECT_NE(own, tc::PropertyManager::main());
    auto sharingScope = eng::Scope::create("module sharing", eng::Scope::root());
    {
        eng::ScopeGuard inModule(sharingScope);
        auto doc = std::make_shared<tc::SmartGameBase>("XY001", false);
        shared = tc::PropertyManager::current();
    }
    EXPECT_EQ(shared, tc::PropertyManager::main()) << "the first build of the left-or-right game shares the main one";
    moduleScope->cancel();
    sharingScope->cancel();
}

// A parent that can open mini-games. It writes each request down as id/action, with "-" for a
// missing action and "/cb" added when a callback came along, and never answers.
class Holder : public eng::Sprite, public tc::SmartGameEntrance {
public:
    void __enterSmartGame__(const std::string& gameID, tc::SmartGameCallback callback,
                            std::optional<std::string> actionID) override {
        asked.push_back(gameID + "/" + actionID.value_or("-") + (callback ? "/cb" : ""));
    }
    std::vector<std::string> asked;
};

// Moves one level through four situations: no parent, the stage, a plain sprite, and a parent that
// implements SmartGameEntrance. Only the last receives the request; directly on the stage the
// level answers true itself.
TEST_F(DocumentBaseTest, ALevelFindsItsMiniGamesThroughItsHolder) {
    auto level = std::make_shared<shelltest::NamedLevel>();
    std::vector<bool> answers;
    auto answer = [&](bool won) { answers.push_back(won); };

    level->enterSmartGame("XY001", answer, "齿轮");
    EXPECT_TRUE(answers.empty()) << "without a holder nothing happens";

    harness.stage().addChild(level);
    level->enterSmartGame("XY001", answer, "齿轮");
    // Without a callback the win has nowhere to go, so the list keeps its single answer.
    level->enterSmartGame("XY003");
    EXPECT_EQ(answers, std::vector<bool>{true}) << "running by itself, it wins at once";

    auto plain = std::make_shared<eng::Sprite>();
    // addChild moves the level over from its former parent, so no removal is needed first.
    plain->addChild(level);
    level->enterSmartGame("XY001", answer);
    EXPECT_EQ(answers.size(), 1u) << "a holder without the operation is passed over";

    auto holder = std::make_shared<Holder>();
    holder->addChild(level);
    level->enterSmartGame("XY002", answer, "书");
    level->enterSmartGame("XY003");
    EXPECT_EQ(holder->asked, (std::vector<std::string>{"XY002/书/cb", "XY003/-"}));
}

// The counter rises once per module id, and the request goes out 5000 ms later. Id and delay
// follow from the counter: 1 gives id 101 and 86400 seconds, which is one day.
TEST_F(DocumentBaseTest, ALocalNotificationIsAskedForOncePerModuleForTheLifeOfTheSavedData) {
    auto first = std::make_shared<shelltest::NamedLevel>();
    auto second = std::make_shared<shelltest::Nameless>();
    first->setLocalNotification("Come back", "The patient waits");
    first->setLocalNotification("Again", "ignored");
    EXPECT_EQ(tc::GameModuleBase::localNotificationIndex, 1);
    // 4999 ms and then one more pin the delay to exactly 5000 ms.
    harness.advance(4999);
    EXPECT_EQ(harness.host().count("PLOVANTI_BASE_ADD_LN"), 0);
    harness.advance(1);
    ASSERT_EQ(harness.host().count("PLOVANTI_BASE_ADD_LN"), 1);
    EXPECT_EQ(harness.host().last("PLOVANTI_BASE_CANCEL_LN").data["id"].asInt(), 101);
    auto set = harness.host().last("PLOVANTI_BASE_ADD_LN").data;
    EXPECT_EQ(set["id"].asInt(), 101);
    EXPECT_DOUBLE_EQ(set["seconds"].asNumber(), 86400);
    EXPECT_EQ(set["title"].asText(), "Come back");
    EXPECT_EQ(set["message"].asText(), "The patient waits");

    // Two requests less than 5 s apart go out under the later counter value.
    second->setLocalNotification("A", "a");
    auto third = std::make_shared<tc::SmartGameBase>("XY004");
    third->setLocalNotification("B", "b");
    harness.advance(5000);
    auto sets = harness.host().requestsNamed("PLOVANTI_BASE_ADD_LN");
    ASSERT_EQ(sets.size(), 3u);
    // The counter is read when the delay ends, not when the request is made. By then it stands at
    // 3, so both requests carry 103 and the last one asks for three days.
    EXPECT_EQ(sets[1].data["id"].asInt(), 103);
    EXPECT_EQ(sets[2].data["id"].asInt(), 103);
    EXPECT_DOUBLE_EQ(sets[2].data["seconds"].asNumber(), 3 * 86400);

    // A new run with the same saved data asks nothing for these ids.
    tc::GameModuleBase::resetForTests();
    // The counter starts from 0 again, but the id "ZL029" is already noted in the saved data, so
    // the call does not raise it.
    std::make_shared<shelltest::NamedLevel>()->setLocalNotification("x", "y");
    EXPECT_EQ(tc::GameModuleBase::localNotificationIndex, 0);
}

TEST_F(DocumentBaseTest, InDebugModeANotificationComesAfterMinutes) {
    // SetUp has already initialised GameInfo without debug mode, so it is reset before it is set
    // up again with the flag on. The first notification then asks for 60 seconds instead of 86400.
    tc::GameInfo::resetForTests();
    harness.initGameInfo(375, 512, true);
    std::make_shared<shelltest::NamedLevel>()->setLocalNotification("t", "m");
    harness.advance(5000);
    EXPECT_DOUBLE_EQ(harness.host().last("PLOVANTI_BASE_ADD_LN").data["seconds"].asNumber(), 60);
}

TEST_F(DocumentBaseTest, ACutSceneFollowsTheInterstitialAdvertOnlyDuringItsFirstStay) {
    auto scene = std::make_shared<tc::CutscenesBase>();
    auto& stage = harness.stage();
    stage.addChild(scene);
    stage.dispatch(GameEvent::GOBRIX_INTERSITIAL_AD_SHOW);
    EXPECT_TRUE(scene->showingAd());
    stage.dispatch(GameEvent::GOBRIX_INTERSITIAL_AD_CLOSE);
    EXPECT_FALSE(scene->showingAd());
    stage.removeChild(scene);
    stage.addChild(scene);
    // The scene has left the stage once, so the same event that set showingAd() before now leaves
    // it false.
    stage.dispatch(GameEvent::GOBRIX_INTERSITIAL_AD_SHOW);
    EXPECT_FALSE(scene->showingAd());
    EXPECT_EQ(scene->ui(), nullptr);
    scene->setData(eng::Value("x"));
    EXPECT_EQ(scene->data().asText(), "x");
}

TEST(GameEventTest, ACopyKeepsTypeDataAndFlags) {
    // Both flags are false because the defaults are true, as the plain event below shows. A copy
    // that lost them would fall back to true and fail.
    GameEvent e(GameEvent::LEVEL_COMPLETE, eng::Value(7), false, false);
    // clone() is used through the base event type, so the cast also proves that the copy is still
    // a GameEvent.
    auto copy = std::dynamic_pointer_cast<GameEvent>(e.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), "ge_levelComplete");
    EXPECT_EQ(copy->data().asInt(), 7);
    EXPECT_FALSE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    GameEvent plain(GameEvent::LEVEL_QUIT);
    EXPECT_TRUE(plain.bubbles());
    EXPECT_TRUE(plain.cancelable());
    EXPECT_TRUE(plain.data().isNone());
}

}  // namespace
