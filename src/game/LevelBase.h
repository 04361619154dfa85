#pragma once
#include <optional>
#include <string>

#include "game/GameModuleBase.h"
#include "game/SmartGameEntrance.h"

namespace tc {

// The document base of a level module, with the road to the mini-games.
class LevelBase : public GameModuleBase {
public:
    explicit LevelBase(std::string moduleID = {}, bool ownPropertyRegistry = true)
        : GameModuleBase(std::move(moduleID), ownPropertyRegistry) {}

    const std::string& levelID() const { return moduleID(); }

    // Asks the holder of this document to open a mini-game; the callback gets true when it was
    // won. A document that runs by itself (straight on the stage) wins at once.
    void enterSmartGame(const std::string& gameID, SmartGameCallback callback = nullptr,
                        std::optional<std::string> actionID = std::nullopt);

    // The slot for a level's countdown panel; only the level's own code reads it.
    eng::DisplayObjectPtr timerPanel;
};

}  // namespace tc
