/*
 * Passes a document's mini-game request to its direct parent: a Stage answers won at once, a
 * SmartGameEntrance takes the request over, and with any other parent, or none, the callback never
 * runs.
 */
#include "game/LevelBase.h"

#include "engine/display/Stage.h"

namespace tc {

void LevelBase::enterSmartGame(const std::string& gameID, SmartGameCallback callback, std::optional<std::string> actionID) {
    eng::Container* holder = parentRaw();
    if (holder && dynamic_cast<eng::Stage*>(holder)) {
        if (callback) callback(true);
        return;
    }
    if (auto* entrance = dynamic_cast<SmartGameEntrance*>(holder))
        entrance->__enterSmartGame__(gameID, std::move(callback), std::move(actionID));
}

}  // namespace tc
