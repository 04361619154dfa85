/*
 * Tracks whether an interstitial advert is showing, by listening to the stage's show and close
 * events. The stage is reachable only once the screen has been added to it, so the first arrival
 * subscribes. The first removal unsubscribes and also drops the screen's own arrival and removal
 * listeners, so later stays are not followed.
 */
#include "game/t/cutscenes/CutscenesBase.h"

#include "engine/display/Stage.h"
#include "game/GameEvent.h"

namespace tc {

CutscenesBase::CutscenesBase() {
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &CutscenesBase::onFirstArrival));
    addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &CutscenesBase::onFirstRemoval));
}

CutscenesBase::~CutscenesBase() {
    // Covers a screen destroyed while still subscribed; the weak link tells whether the raw
    // pointer may still be used.
    if (_stageRaw && !_stage.expired()) {
        _stageRaw->removeEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_SHOW, eng::on(this, &CutscenesBase::onAdShow));
        _stageRaw->removeEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_CLOSE, eng::on(this, &CutscenesBase::onAdClose));
    }
}

void CutscenesBase::onFirstArrival(eng::Event&) {
    eng::Stage* s = stage();
    // A further arrival event must not subscribe a second time.
    if (!s || _stageRaw) return;
    _stageRaw = s;
    _stage = s->pin();
    s->addEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_SHOW, eng::on(this, &CutscenesBase::onAdShow));
    s->addEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_CLOSE, eng::on(this, &CutscenesBase::onAdClose));
}

void CutscenesBase::onFirstRemoval(eng::Event&) {
    if (_stageRaw && !_stage.expired()) {
        _stageRaw->removeEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_SHOW, eng::on(this, &CutscenesBase::onAdShow));
        _stageRaw->removeEventListener(GameEvent::GOBRIX_INTERSITIAL_AD_CLOSE, eng::on(this, &CutscenesBase::onAdClose));
    }
    _stageRaw = nullptr;
    _stage.reset();
    removeEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &CutscenesBase::onFirstArrival));
    removeEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &CutscenesBase::onFirstRemoval));
}

void CutscenesBase::onAdShow(eng::Event&) { isShowingAd = true; }
void CutscenesBase::onAdClose(eng::Event&) { isShowingAd = false; }

}  // namespace tc
