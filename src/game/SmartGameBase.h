#pragma once
#include <string>

#include "game/GameModuleBase.h"
#include "game/ISmartGame.h"

namespace tc {

// The document base of a mini-game module. At its first arrival on the stage it announces
// itself, gives the device facts the stage, and runs the game's own start-up, once.
class SmartGameBase : public GameModuleBase, public ISmartGame {
public:
    explicit SmartGameBase(std::string moduleID, bool ownPropertyRegistry = true);

    const std::string& miniGameID() const { return moduleID(); }

protected:
    // The game's own start-up; the stage is known by then.
    virtual void startUp() {}
    std::shared_ptr<eng::Stage> stagePtr() const;

private:
    void onFirstArrival(eng::Event& e);
};

}  // namespace tc
