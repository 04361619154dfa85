#pragma once
#include <string>

#include "game/LoaderModule.h"
#include "game/SmartGameEntrance.h"

namespace tc {

// The loader module of one level, registered under "level" and the level's number. Its
// document reaches it by name to open mini-games.
class LevelModule : public LoaderModule, public SmartGameEntrance {
public:
    static constexpr const char* TRACK_KEY = "ulevelcomp_time";
    static constexpr const char* NO_SMART_GAME_MESSAGE = "未找到小游戏:";

    LevelModule(std::string levelID, std::string moduleFileName);

    const std::string& levelID() const { return _levelID; }

    // Leaves the level as its home button would.
    void quit();
    void dispose() override;

    void __enterSmartGame__(const std::string& gameID, SmartGameCallback callback = nullptr,
                            std::optional<std::string> actionID = std::nullopt) override;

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

    bool _left = false;
};

using LevelModulePtr = std::shared_ptr<LevelModule>;

}  // namespace tc
