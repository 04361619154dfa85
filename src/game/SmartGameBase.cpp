/*
 * Runs a mini-game's opening steps in a fixed order when its document first reaches the stage.
 */
#include "game/SmartGameBase.h"

#include "engine/display/Stage.h"
#include "game/GameEvent.h"
#include "layout/GameInfo.h"

namespace tc {

SmartGameBase::SmartGameBase(std::string moduleID, bool ownPropertyRegistry)
    : GameModuleBase(std::move(moduleID), ownPropertyRegistry) {
    // A once-listener, so coming back to the stage later does not start the game again.
    addOnceListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &SmartGameBase::onFirstArrival));
}

std::shared_ptr<eng::Stage> SmartGameBase::stagePtr() const {
    // Null while the document is off the stage.
    eng::Stage* s = stage();
    return s ? std::static_pointer_cast<eng::Stage>(s->pin()) : nullptr;
}

void SmartGameBase::onFirstArrival(eng::Event&) {
    GameEvent start(GameEvent::SMART_GAME_START);
    dispatchEvent(start);
    // A game that runs alone must give the device facts its stage.
    GameInfo::init(stagePtr(), eng::Stage::DESIGN_WIDTH, eng::Stage::DESIGN_HEIGHT, false);
    // Comes last, so the game's layout can already rely on GameInfo.
    startUp();
}

}  // namespace tc
