#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ModuleLoader.h"
#include "engine/display/Container.h"
#include "game/LevelBase.h"
#include "game/MainBase.h"
#include "game/SmartGameModule.h"
#include "property/inner/PropertyBase.h"
#include "minigames/XY001/XY001.h"
#include "minigames/XY002/XY002.h"
#include "minigames/XY004/XY004.h"
#include "support/GameHarness.h"

namespace test {

// A level with one gate button per mini-game ("gateXY001", "gateXY002", "gateXY003"); each
// opens its mini-game with a label and records the result its callback gets.
class MiniGameGateLevel : public tc::LevelBase {
public:
    static constexpr const char* MODULE = "mgGates";
    MiniGameGateLevel() : LevelBase("MG_GATES") {}
    void symbolBuilt();
    static inline std::vector<std::pair<std::string, bool>> results;
};

class MiniGameMain : public tc::MainBase {
public:
    using MainBase::addLevel;
    using MainBase::addSmartGame;
};

// The mini-games on a test harness, either run alone (the module file's document put straight on
// the stage, as a module run by itself) or through the shell from the gate level. Packs come from
// the build's "swfs/" folder; life-cycle events are heard on the stage, where they bubble.
class MiniGameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a module file and puts its document on the stage; returns it typed.
    template <class T>
    std::shared_ptr<T> runAlone(const std::string& moduleFile) {
        auto doc = std::dynamic_pointer_cast<T>(loadAlone(moduleFile));
        if (!doc) throw std::runtime_error("the document of " + moduleFile + " is not of the expected class");
        return doc;
    }
    // Without addToStage the document is only made (it arrives when a test adds it).
    eng::DisplayObjectPtr loadAlone(const std::string& moduleFile, bool addToStage = true);
    // The pack of the second build of the left-or-right game: the first build's art under the
    // second build's names, written into the test's own "swfs/" folder.
    std::string secondBuildPack();

    // The shell with a level entered and loaded (the gate level, or the pack of a real level);
    // then openGate() opens a mini-game from the gate level and waits for its slide, its loading
    // screen and its load.
    void startShell(const std::string& levelFile = "mgGates");
    eng::DisplayObjectPtr shellLevelDocument() const;
    void openGate(const std::string& gameID);
    eng::DisplayObjectPtr shellGameDocument() const;
    // Waits until the shell has slid the mini-game away and disposed of it.
    void waitForShellExit();
    // The mini-game a level's gate has just asked for slides in; the child plays it to a win or
    // gives it up, and it slides away again. Gives the id of the game played (empty: none came).
    std::string playTheGameThatSlidIn(bool win);

    // A behaviour of the running module's registry (pop-ups by id), looked up as module code.
    tc::PropertyPtr property(const std::string& id) const;
    bool popupOpen(const std::string& id) const { return property(id) != nullptr; }

    // The topmost object named name on the stage that is shown (depth first from the top).
    eng::DisplayObjectPtr topmost(const std::string& name) const;
    // Taps the topmost object of that name (throws when there is none).
    void tap(const std::string& name);
    void tap(const eng::DisplayObjectPtr& obj);
    // Long enough for a pop-up to open or close and its cover to fade.
    void settle() { advance(700); }

    // Players: they look at what is shown and press, drag and wait.
    // Taps the button for the bottom item of the tower (or the other one).
    void pressForBottomItem(const tc::XY001& game, bool right = true);
    // Book k stands on its own slot.
    static bool bookHome(const tc::XY002& game, std::size_t k);
    // Drags book k onto slot s and waits for the pulse to end.
    void dragBook(const tc::XY002& game, std::size_t k, std::size_t s);
    // Puts every book home, one drag per book that is not.
    void sortBooks(const tc::XY002& game);
    // Presses a key of the song game's keyboard and lets go.
    void pressKey(int key);
    // Runs the song frame by frame; as each window opens calls inWindow(note index, its key).
    // Stops when the end pop-up is up (or after 3000 frames).
    void playSong(const tc::XY004& game, const std::function<void(int, int)>& inWindow);
    void playEveryNote(const tc::XY004& game) {
        playSong(game, [this](int, int key) { pressKey(key); });
    }

    TestWorld& world() { return _harness->world(); }
    RecordingHost& host() { return _harness->host(); }
    void advance(double ms) { _harness->advance(ms); }
    void frames(int n = 1) { _harness->frames(n); }

    // Life-cycle events heard so far, and how many of one type.
    const std::vector<std::string>& heard() const { return _heard; }
    int heardCount(const std::string& type) const;
    // Sounds started, by id; the mini-game sounds still playing, but for the background music.
    int played(const std::string& id) const;
    std::vector<std::string> playing() const;
    int requests(const std::string& name) const { return _harness->host().count(name); }
    int sceneChangeAds() const { return requests("PLOVANTI_SHOW_SCENE_CHANGE_AD"); }
    std::vector<std::string> trackedKeys() const;

    std::unique_ptr<GameHarness> _harness;
    std::shared_ptr<eng::ModuleLoader> _loader;
    std::shared_ptr<MiniGameMain> _main;
    std::shared_ptr<MiniGameGateLevel> _level;
    std::string _folder;

private:
    void listen(eng::EventDispatcher& target);
    std::vector<std::string> _heard;
    eng::Listener _hearing;
};

}  // namespace test
