#include "game/SmartGameBase.h"

#include "game/GameEvent.h"

namespace tc {

SmartGameBase::SmartGameBase(std::string moduleID, bool ownPropertyRegistry)
    : GameModuleBase(std::move(moduleID), ownPropertyRegistry) {
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &SmartGameBase::onFirstArrival));
}

void SmartGameBase::onFirstArrival(eng::Event&) {
    removeEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &SmartGameBase::onFirstArrival));
    GameEvent start(GameEvent::SMART_GAME_START);
    dispatchEvent(start);
}

}  // namespace tc
