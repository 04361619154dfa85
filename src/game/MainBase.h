#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameModuleBase.h"
#include "game/LevelModule.h"
#include "game/SmartGameModule.h"
#include "game/uistack/IUIStack.h"
#include "game/uistack/PushUIBase.h"

namespace tc {

class GameEvent;

// The base of the main document: the registered level and mini-game modules, the screen stack
// on this object, and the moves between screens. Every misuse throws with a fixed message and
// changes nothing.
class MainBase : public GameModuleBase {
public:
    static constexpr const char* DUPLICATE_LEVEL = "请勿添加相同关卡ID的关卡模块:";
    static constexpr const char* LEVEL_NOT_REMOVED = "当前关卡还未移除：";
    static constexpr const char* NO_LEVEL = "无法找到关卡:";
    static constexpr const char* DUPLICATE_SMART_GAME = "请勿添加相同小游戏ID的小游戏模块:";
    static constexpr const char* SMART_GAME_NOT_REMOVED = "当前小游戏还未移除：";
    static constexpr const char* NO_SMART_GAME = "无法找到小游戏:";
    static constexpr const char* NEXT_DURING_SMART_GAME = "在进行小游戏时不能进入下一关！";
    static constexpr const char* NEXT_OUTSIDE_LEVEL = "必须在一个关卡内才能进入下一个关卡！";

    MainBase();
    ~MainBase() override;

    LevelModulePtr getLevel(const std::string& id) const;
    virtual void enterLevel(const std::string& id);
    virtual void exitLevel();
    bool isLastLevel() const;

    SmartGameModulePtr getSmartGame(const std::string& id) const;
    virtual void enterSmartGame(const std::string& id);
    virtual void exitSmartGame();

    const LevelModulePtr& currentLevel() const { return _currentLevel; }
    const SmartGameModulePtr& currentSmartGame() const { return _currentSmartGame; }

    // Any screen on the stack, wrapped in a sliding entry.
    void push(const eng::DisplayObjectPtr& screen, bool uiToBitmap = true, StackCallback callback = nullptr);
    void pop(int count = 1, StackCallback callback = nullptr);

    const IUIStackPtr& stack() const { return uiStack; }

    // At the program's end: every level and mini-game is unloaded while the services its code
    // relies on still live.
    void unloadModules();

protected:
    void addLevel(const LevelModulePtr& level);
    void addSmartGame(const SmartGameModulePtr& game);
    virtual PushUIBasePtr createLevelPushUI(const LevelModulePtr& level);
    virtual PushUIBasePtr createSmartGamePushUI(const SmartGameModulePtr& game);
    virtual void nextLevel();

    LevelModulePtr _currentLevel;
    LevelModulePtr preLevel;
    SmartGameModulePtr _currentSmartGame;
    std::vector<LevelModulePtr> levels;
    std::map<std::string, SmartGameModulePtr> smartGames;
    IUIStackPtr uiStack;

private:
    void onLevelEvent(eng::Event& e);
    void onSmartGameEvent(eng::Event& e);
    void disposeLevel(const LevelModulePtr& level);
    void disposeCurrentLevel();
    void disposeCurrentSmartGame();
    void listenToLevel(const LevelModulePtr& level, bool listen);
};

}  // namespace tc
