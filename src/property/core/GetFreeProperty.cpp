/*
 * Puts a gate in front of a control's pointer events. init picks the dispatcher to listen on, the
 * target or the stage, and onPointer then stops or passes each event according to
 * getFreeUIVisible. A click while armed hides the badge and runs doGetFreeAction, which also
 * records the id in the list shared by the whole class.
 */
#include "property/core/GetFreeProperty.h"

#include <algorithm>

#include "api/AdAPI.h"
#include "engine/display/Container.h"

namespace tc {

namespace {
const char* const POINTER_TYPES[] = {eng::MouseEvent::MOUSE_DOWN, eng::MouseEvent::MOUSE_UP, eng::MouseEvent::CLICK};
}

GetFreeProperty::GetFreeProperty(eng::DisplayObjectPtr badge, std::optional<std::string> badgeId, bool interceptStage, bool oneTime)
    : getFreeUI(std::move(badge)), id(std::move(badgeId)), oneTime(oneTime), interceptStage(interceptStage) {
    if (auto box = std::dynamic_pointer_cast<eng::Container>(getFreeUI)) {
        // Presses on the badge fall through to the control below it.
        box->setInputEnabled(false);
        // The gate starts armed only if the badge is showing; a badge that is no container leaves
        // the flag at its default, true.
        getFreeUIVisible = box->visible();
    }
}

void GetFreeProperty::init() {
    PropertyBase::init();
    auto target = ui();
    if (!target) return;
    std::shared_ptr<eng::EventDispatcher> where = target;
    if (interceptStage) {
        eng::Stage* s = target->stage();
        auto stage = s ? std::static_pointer_cast<eng::Stage>(std::static_pointer_cast<eng::Object>(s->pin())) : eng::Stage::current();
        if (stage) where = stage;
    }
    // A repeated init may choose another dispatcher, so the old registration goes before the new
    // one is stored.
    if (auto before = _listenedOn.lock(); before && before != where) removeListeners();
    _listenedOn = where;
    for (const char* type : POINTER_TYPES) where->addEventListener(type, eng::on(this, &GetFreeProperty::onPointer), PRIORITY);

    if (id && std::find(hasShownAdIDs.begin(), hasShownAdIDs.end(), *id) != hasShownAdIDs.end()) {
        setBadgeVisible(false);
        // Takes the listeners added just above off again, so the control works as if it had no
        // badge.
        dispose();
    }
}

void GetFreeProperty::setBadgeVisible(bool v) {
    if (getFreeUI) getFreeUI->setVisible(v);
}

void GetFreeProperty::onPointer(eng::MouseEvent& e) {
    auto target = ui();
    if (!target) return;
    // On the stage, presses from everywhere arrive, so those outside the target are let through.
    if (interceptStage && !target->hitTestPoint(e.stageX, e.stageY)) return;
    bool isClick = e.type() == eng::MouseEvent::CLICK;
    if (getFreeUIVisible) {
        e.stopImmediatePropagation();
        if (isClick) {
            getFreeUIVisible = false;
            setBadgeVisible(false);
            doGetFreeAction();
        }
    } else if (isClick && oneTime) {
        // This click is not stopped, so the control gets it: with oneTime, click 1 asks for an
        // advert, click 2 works the control and click 3 asks again.
        getFreeUIVisible = true;
        setBadgeVisible(true);
    }
}

void GetFreeProperty::doGetFreeAction() {
    AdAPI::showEmbedUIAd();
    if (id) hasShownAdIDs.push_back(*id);
    if (!oneTime) dispose();
}

void GetFreeProperty::removeListeners() {
    if (auto where = _listenedOn.lock())
        for (const char* type : POINTER_TYPES) where->removeEventListener(type, eng::on(this, &GetFreeProperty::onPointer));
    _listenedOn.reset();
}

void GetFreeProperty::dispose() {
    if (!ui()) return;
    removeListeners();
    PropertyBase::dispose();
}

}  // namespace tc
