#pragma once
#include <string>

#include "game/GameModuleBase.h"
#include "game/ISmartGame.h"

namespace tc {

// The document base of a mini-game module; it announces itself once, at its first arrival.
class SmartGameBase : public GameModuleBase, public ISmartGame {
public:
    explicit SmartGameBase(std::string moduleID, bool ownPropertyRegistry = true);

    const std::string& miniGameID() const { return moduleID(); }

private:
    void onFirstArrival(eng::Event& e);
};

}  // namespace tc
