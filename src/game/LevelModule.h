#pragma once
#include <string>

#include "engine/display/MouseEvent.h"
#include "game/LoaderModule.h"
#include "game/SmartGameEntrance.h"

namespace tc {

// The loader module of one level, registered under "level" and the level's number. Its
// document reaches it by name to open mini-games.
class LevelModule : public LoaderModule, public SmartGameEntrance {
public:
    static constexpr const char* TRACK_KEY = "ulevelcomp_time";
    static constexpr const char* NO_SMART_GAME_MESSAGE = "未找到小游戏:";
    // The home the shell puts over a completed level that shows none of its own; drawn like the
    // levels' homes and placed in their corner.
    static constexpr const char* SHELL_HOME_CLASS = "LevelHomeButton_C";
    static constexpr double SHELL_HOME_PIXELS = 50;
    static constexpr double SHELL_HOME_PAD_SHARE = 1.5;
    static constexpr double SHELL_HOME_TOP_PIXELS = 60;

    LevelModule(std::string levelID, std::string moduleFileName);

    const std::string& levelID() const { return _levelID; }

    // Leaves the level as its home button would.
    void quit();
    void dispose() override;

    void __enterSmartGame__(const std::string& gameID, SmartGameCallback callback = nullptr,
                            std::optional<std::string> actionID = std::nullopt) override;

    // The shell's home over the completed level, or null while the level shows a home of its own.
    const eng::DisplayObjectPtr& shellHome() const { return _shellHome; }

protected:
    void setContent(const GameModuleBasePtr& document) override;
    void loadFailed() override;
    std::string _levelID;

private:
    void onLevelComplete(eng::Event& e);
    // A completed level has released its own listeners, its home's included; the home button
    // (an object of the level whose instance or class name holds "home" in any letter case)
    // still leads back, once.
    void onClickAfterCompletion(eng::Event& e);
    void onDocumentQuit(eng::Event& e);
    void listenToDocument(const GameModuleBasePtr& document, bool on);
    // A completed level may hide its home in its ending: each frame until the level is left,
    // the shell looks for a home the player can see and tap, and gives its own when none is left.
    void onFrameAfterCompletion(eng::Event& e);
    bool documentShowsHome() const;
    void addShellHome();
    void onShellHomeClick(eng::MouseEvent& e);
    void removeShellHome();
    void leave();

    bool _left = false;
    eng::DisplayObjectPtr _shellHome;
};

using LevelModulePtr = std::shared_ptr<LevelModule>;

}  // namespace tc
