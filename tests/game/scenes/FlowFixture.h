#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TinyClinicMain.h"
#include "game/LevelBase.h"
#include "support/GameHarness.h"

namespace test {

// What the flow's test levels did, across their documents (a new one is made at every load).
struct FlowLog {
    int made = 0;
    int disposed = 0;
    std::vector<std::string> heard;  // life-cycle events each document saw on itself
};
FlowLog& flowLog();

// A test level: "doneBtn" completes it, "homeBtn" leaves it.
class FlowLevelDoc : public tc::LevelBase {
public:
    FlowLevelDoc();
    void symbolBuilt();
    void dispose() override;
    eng::DisplayObjectPtr doneBtn, homeBtn;
};

// The whole game on a harness with a recording host: the real main document, scenes and art,
// with every level's module file ("ZL01.swf" to "ZL06.swf") standing for the test level pack.
// The host is not installed unless a test does it; start() boots the game.
class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // The harness the game runs on (the default phone unless a test says otherwise).
    virtual GameHarness::Options harnessOptions() const { return {}; }
    void TearDown() override;

    // startGame on the harness stage.
    void start(const std::vector<std::string>& args = {});

    tc::GameMainBase& main() const;
    tc::StartSceneBase& startScene() const { return *main().getStartScene(); }
    tc::LevelsSceneBase& levelsScene() const { return *main().getLevelsScene(); }
    tc::WellDoneBase& wellDone() const { return *main().getWellDone(); }
    eng::TimelineClip& levelButton(int n) const;
    // A child of the level select's clip, of the start scene's clip or of the popup's clip.
    eng::DisplayObject& levelsChild(const std::string& name) const;
    eng::DisplayObject& startChild(const std::string& name) const;
    eng::DisplayObject& popupChild(const std::string& name) const;
    std::shared_ptr<FlowLevelDoc> levelDoc() const;

    // As a player: tap an object, then let a slide (0.4 s) end.
    void tap(const eng::DisplayObject& obj) { world().tap(obj); }
    void tapAndSlide(const eng::DisplayObject& obj) {
        tap(obj);
        advance(450);
    }
    // From the start scene to the level select.
    void toLevelSelect();
    // Taps level button n and waits through the slide, the loading screen and the load.
    void playLevel(int n);
    // Taps the level's done button and lets the popup zoom in.
    void completeLevel();
    // The mini-game just asked for is the stand-in game "shellGame": it slides in over the level,
    // the child taps its win button, and it slides away again.
    void winTheShellGame();
    // The app folder's module file (e.g. "ZL03.swf") becomes the build's real level pack.
    void useRealLevelPack(const std::string& file);
    // Records the level reports ("ge_levelComplete", "ge_levelQuit") the document sends, in
    // `reports`; heard counts one type.
    void listenForReports(eng::EventDispatcher& doc);
    int heard(const std::string& type) const;
    std::vector<std::string> reports;

    // The advert requests since the last clear, in order; banner requests only when asked.
    std::vector<std::string> advertRequests(bool withBanner = true) const;
    // Analytics keys sent, in order.
    std::vector<std::string> trackedKeys() const;
    std::size_t plays(const std::string& soundName) const;
    bool saved(const std::string& key) const;
    void markCompleted(std::initializer_list<int> levels) const;
    // Installs the host and lets the bridge find it.
    void connectHost();

    TestWorld& world() const { return harness->world(); }
    RecordingHost& host() const { return harness->host(); }
    void advance(double ms) { harness->advance(ms); }

    std::unique_ptr<GameHarness> harness;
    std::vector<std::string> openedUrls;

    // The private app folder whose "swfs/" the game loads its modules from.
    const std::string& appFolder() const { return _folder; }

private:
    std::string _folder;
};

}  // namespace test
