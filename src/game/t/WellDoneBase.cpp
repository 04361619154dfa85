/*
 * Opens and closes the popup by adding and removing one popup property under a fixed key, and acts
 * on its buttons. All four share onButtonClick, which closes the popup, tells them apart by the
 * event's current target and then either calls the main flow (home) or sends an event on the
 * current level's document (replay, next). _open links these steps: show sets it, close clears it,
 * and a click counts only while it is set.
 */
#include "game/t/WellDoneBase.h"

#include "SoundAssets.h"
#include "engine/media/Sound.h"
#include "engine/time/Scope.h"
#include "game/GameEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/GameMainBase.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

WellDoneBase::WellDoneBase(eng::ContainerPtr clip) : WellDoneUI(std::move(clip)) {}

void WellDoneBase::initialize() {
    if (_initialized) return;
    _initialized = true;
    init();
}

void WellDoneBase::init() {
    for (const auto& button : {replayMC, homeMC, nextMC, closeMC}) {
        if (!button) continue;
        PropertyManager::addProperty(button, std::make_shared<ButtonProperty>());
        button->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &WellDoneBase::onButtonClick));
    }
}

void WellDoneBase::show() {
    // The popup is the main program's, whichever module's event opened it: its behaviour, its
    // sound and its tweens must outlive the level.
    eng::ScopeGuard app(eng::Scope::root());
    PropertyManager::addProperty(self(), std::make_shared<PopupProperty>(false, nullptr, POPUP_SCALE), PROPERTY_KEY);
    _open = true;
    if (auto sound = SoundAssets::getEffectSound(EFFECT_SOUND)) sound->play(0);
    if (nextMC) {
        // Worked out at each show, because the current level may have changed since the last one;
        // without a main flow the button stays enabled.
        GameMainBase* main = GameConfigBase::gameMain;
        bool last = main && main->isLastLevel();
        nextMC->setInputEnabled(!last);
        nextMC->setAlpha(last ? NEXT_DIMMED_ALPHA : 1);
    }
}

void WellDoneBase::close() {
    eng::ScopeGuard app(eng::Scope::root());
    _open = false;
    PropertyManager::removeProperty(PROPERTY_KEY);
}

eng::DisplayObjectPtr WellDoneBase::levelDocument() {
    GameMainBase* main = GameConfigBase::gameMain;
    if (!main || !main->currentLevel()) return nullptr;
    return main->currentLevel()->content();
}

void WellDoneBase::onButtonClick(eng::MouseEvent& e) {
    // A second tap while the popup zooms out must not act twice (two "next" would skip a level).
    if (!_open) return;
    // Holds the popup through the calls below, which may make its owner drop it.
    auto keep = pin();
    close();
    GameMainBase* main = GameConfigBase::gameMain;
    if (!main) return;
    // The close button matches no branch below: for it, closing was the whole action.
    if (e.currentTarget() == homeMC.get()) {
        main->exitLevel();
    } else if (e.currentTarget() == replayMC.get()) {
        if (auto doc = levelDocument()) {
            GameEvent reset(GameEvent::LEVEL_RESET);
            doc->dispatchEvent(reset);
        }
    } else if (e.currentTarget() == nextMC.get()) {
        if (auto doc = levelDocument()) {
            GameEvent next(GameEvent::NEXT_LEVEL);
            doc->dispatchEvent(next);
        }
    }
}

}  // namespace tc
