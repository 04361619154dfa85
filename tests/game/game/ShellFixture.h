#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/time/Timer.h"
#include "game/GameEvent.h"
#include "game/LevelBase.h"
#include "game/MainBase.h"
#include "game/SmartGameBase.h"
#include "support/GameHarness.h"

namespace test {

// What the test documents did, across their instances (a new document is made at every load).
struct ShellLog {
    int levelsMade = 0;
    int gamesMade = 0;
    int disposed = 0;
    // Left running on purpose: unloading the module must silence them.
    int timerTicks = 0;
    int frameCalls = 0;
    int stagePresses = 0;
    std::shared_ptr<eng::Timer> leftTimer;
    eng::SoundChannelPtr leftLoop;
    // Results handed to the level's mini-game callback, in order.
    std::vector<bool> results;
    // The mini-game the level's game button asks for, and with which label.
    std::string requestGame = "XY002";
    std::optional<std::string> requestAction = std::string("书");
    bool requestWithCallback = true;
    // Called from inside the mini-game callback (to try requests while the mini-game ends).
    std::function<void(tc::LevelBase&)> inCallback;
    // Called at each tick of the level's left timer (to make the level's own code throw).
    std::function<void()> onTimerTick;
    // Called when the mini-game's result is due (to make the mini-game's own code throw).
    std::function<void()> onGameResult;
};

ShellLog& shellLog();

// A test level: "doneBtn" completes it, "homeBtn" quits, "gameBtn" opens a mini-game. At its
// first arrival it sets its music and leaves a timer, a frame callback, a looping sound and a
// stage listener running, as a careless level would.
class ShellLevelDoc : public tc::LevelBase {
public:
    ShellLevelDoc(std::string moduleID, std::string musicId, std::string loopId);
    ~ShellLevelDoc() override;
    void symbolBuilt();
    void dispose() override;

    eng::DisplayObjectPtr doneBtn, homeBtn, gameBtn;

private:
    void onArrival(eng::Event& e);
    bool _built = false;
    std::string _musicId, _loopId;
};

class ShellLevelDocA : public ShellLevelDoc {
public:
    ShellLevelDocA() : ShellLevelDoc("TL_A", "shellLevelA_music", "shellLevelA_loop") {}
};

class ShellLevelDocB : public ShellLevelDoc {
public:
    ShellLevelDocB() : ShellLevelDoc("TL_B", "shellLevelB_music", "") {}
};

// A test mini-game: "winBtn" and "loseBtn" report their result and leave 1000 ms later,
// "quitBtn" leaves without a result.
class ShellGameDoc : public tc::SmartGameBase {
public:
    ShellGameDoc();
    ~ShellGameDoc() override;
    void symbolBuilt();

    eng::DisplayObjectPtr winBtn, loseBtn, quitBtn;
    std::vector<std::string> heard;  // the life-cycle events it saw on itself

private:
    void onArrival(eng::Event& e);
    void finish(const char* resultType);
    bool _built = false;
};

// A main document whose protected operations tests may reach.
class TestMain : public tc::MainBase {
public:
    using MainBase::addLevel;
    using MainBase::addSmartGame;
    using MainBase::nextLevel;
    const tc::LevelModulePtr& previousLevel() const { return preLevel; }
};

// The game's shell on a harness: a main document on the stage with a first screen, two test
// levels ("level1", "level2"), the test mini-game under "XY002" and modules whose files are
// missing ("nosuch"), corrupt ("corrupt"), of an unknown class ("shellUnknown") or not a module
// document ("shellPlain"). Module files come from a private "swfs/" folder.
class ShellFixture : public ::testing::Test {
public:
    // A level module for a pack, registered under an id.
    tc::LevelModulePtr addLevel(const std::string& id, const std::string& file);

protected:
    void SetUp() override;
    void TearDown() override;

    // The level select's stand-in: the first screen, drawn over the design stage.
    std::shared_ptr<eng::Sprite> home;
    std::shared_ptr<TestMain> main;
    std::unique_ptr<GameHarness> harness;

    TestWorld& world() { return harness->world(); }
    RecordingHost& host() { return harness->host(); }
    void advance(double ms) { harness->advance(ms); }

    // Enters a level and waits through its slide, its loading screen and its load.
    std::shared_ptr<ShellLevelDoc> enterAndLoad(const std::string& levelId);
    // The document the current level or mini-game module holds.
    std::shared_ptr<ShellLevelDoc> levelDoc() const;
    std::shared_ptr<ShellGameDoc> gameDoc() const;
    // Info messages the host was asked to show.
    std::vector<std::string> infos() const;
    // Analytics records sent under "ulevelcomp_time".
    std::vector<eng::Value> levelTimes() const;
    // The name of the background music playing now, or empty.
    static std::string musicPlaying();

    void tap(const eng::DisplayObjectPtr& obj) { world().tap(*obj); }

private:
    std::string _folder;
};

}  // namespace test
