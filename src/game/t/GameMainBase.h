#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/time/Timer.h"
#include "game/MainBase.h"
#include "game/t/LevelsSceneBase.h"
#include "game/t/StartSceneBase.h"
#include "game/t/WellDoneBase.h"

namespace tc {

class GameBaseEvent;

// The main flow: one level module per level-table entry and one mini-game module per
// mini-game entry, the start scene first, a bounded wait for the host, the moves between the
// scenes and the levels, the completion flags in the saved data and the well-done popup. The
// build's main document extends it: its init builds the three scenes and then runs this init.
// Made with makeScene.
class GameMainBase : public MainBase {
public:
    static constexpr double API_CHECK_MS = 1500;
    static constexpr const char* LEVEL_ID_PREFIX = "level";
    static constexpr const char* NO_LEVEL_TABLE = "GameConfigBase::LEVELS is not set";

    GameMainBase();
    ~GameMainBase() override;

    // Runs init once; makeScene calls it.
    void initialize();

    std::int32_t currentLevelIndex() const;
    bool checkLevelCompleted(std::int32_t level) const;
    // The saved-data key of a level's completion flag.
    static std::string completedKey(std::int32_t level);

    void enterLevel(const std::string& id) override;
    void exitLevel() override;

    const StartSceneBasePtr& getStartScene() const { return startScene; }
    const LevelsSceneBasePtr& getLevelsScene() const { return levelsScene; }
    const WellDoneBasePtr& getWellDone() const { return wellDone; }
    // The ready step has run ("t_allInitialized" was sent).
    bool allInitialized() const { return _allInitialized; }

protected:
    virtual void init();
    virtual PushUIBasePtr createStartScenePushUI();
    virtual PushUIBasePtr createLevelsScenePushUI();
    void enterLevelsScene();
    void nextLevel() override;

    StartSceneBasePtr startScene;
    LevelsSceneBasePtr levelsScene;
    WellDoneBasePtr wellDone;

private:
    void onReady();
    void onApiCheckTimer(eng::TimerEvent& e);
    void onStartGame(GameBaseEvent& e);
    void onGoBack(GameBaseEvent& e);
    void onLevelSelected(GameBaseEvent& e);
    void onLevelComplete(eng::Event& e);
    void listenForCompletion(const LevelModulePtr& level, bool listen);
    // An embedded advert for a button with a visible advert badge, else a scene-change advert.
    void requestLevelAdvert();

    std::shared_ptr<eng::Timer> apiCheckTimer;
    bool _allInitialized = false;
    bool _initialized = false;
};

}  // namespace tc
