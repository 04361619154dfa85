/*
 * Runs a drag from a press on the target to a release on the stage. onPress() records parent,
 * place and size, moves the target to the stage and zooms it if so configured, then has it follow
 * the pointer. stopDragging() ends this, whether called by the release, by dispose() or by an
 * owner. _isDragging is true in between and makes a second stopDragging() do nothing. DRAG_START
 * and DRAG_RELEASE go out last, once the new state is in place.
 */
#include "property/core/DragableProperty.h"

#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/display/Sprite.h"
#include "layout/LayoutUtils.h"

namespace tc {

DragableProperty::DragableProperty(bool moveToStage, bool releaseAndBack, eng::Value dragData, bool zoominWhenStartDrag)
    : moveToStage(moveToStage), releaseAndBack(releaseAndBack), zoominWhenStartDrag(zoominWhenStartDrag), _dragData(std::move(dragData)) {}

void DragableProperty::init() {
    PropertyBase::init();
    if (auto target = ui()) target->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &DragableProperty::onPress));
}

void DragableProperty::onPress(eng::MouseEvent& e) {
    auto target = uiAs<eng::Container>();
    if (!target) return;
    eng::Stage* stageRaw = target->stage();
    if (!stageRaw) return;
    auto stage = std::static_pointer_cast<eng::Stage>(std::static_pointer_cast<eng::Object>(stageRaw->pin()));
    if (!stage) return;

    // Must be read before the move and zoom below change them, as stopDragging() restores from
    // these values.
    _originalParent = target->parent();
    _originalPosition = {target->x(), target->y()};
    _originalWidth = target->width();
    _originalHeight = target->height();

    if (moveToStage) {
        target->setX(e.stageX);
        target->setY(e.stageY);
        stage->addChild(target);
        LayoutUtils::adjustSize(*target);
    }
    if (zoominWhenStartDrag) {
        eng::TweenOptions o;
        o.ease = eng::Ease::backOut;
        eng::TweenManager::instance().to(target, 0.3, {{"width", _originalWidth * 1.3}, {"height", _originalHeight * 1.3}}, o);
    }
    // Set before DRAG_START goes out, so a handler can already end the drag with stopDragging().
    _isDragging = true;

    stopListeningToStage();
    _dragStage = stage;
    if (auto sprite = std::dynamic_pointer_cast<eng::Sprite>(target)) {
        sprite->startDrag(false);
    } else {
        eng::Point inParent = target->parentRaw() ? target->parentRaw()->globalToLocal({e.stageX, e.stageY}) : eng::Point{e.stageX, e.stageY};
        // Keeps the grabbed point under the pointer: pressed at x 60 with the target at x 50, the
        // offset is -10, and a pointer at 200 later puts the target at 190.
        _followOffset = {target->x() - inParent.x, target->y() - inParent.y};
        stage->addEventListener(eng::MouseEvent::MOUSE_MOVE, eng::on(this, &DragableProperty::onStageMove));
    }
    stage->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &DragableProperty::onStageRelease));

    PropertyEvent started(PropertyEvent::DRAG_START);
    dispatchEvent(started);
}

void DragableProperty::onStageMove(eng::MouseEvent& e) {
    auto target = ui();
    if (!target || !_isDragging) return;
    // Converted again at each move, so a scaled or shifted parent is taken into account.
    eng::Point inParent = target->parentRaw() ? target->parentRaw()->globalToLocal({e.stageX, e.stageY}) : eng::Point{e.stageX, e.stageY};
    target->setX(inParent.x + _followOffset.x);
    target->setY(inParent.y + _followOffset.y);
}

void DragableProperty::onStageRelease(eng::MouseEvent&) { stopDragging(releaseAndBack); }

void DragableProperty::stopListeningToStage() {
    if (auto stage = _dragStage.lock()) {
        stage->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &DragableProperty::onStageRelease));
        stage->removeEventListener(eng::MouseEvent::MOUSE_MOVE, eng::on(this, &DragableProperty::onStageMove));
    }
    _dragStage.reset();
}

void DragableProperty::stopDragging(bool goBack) {
    auto target = uiAs<eng::Container>();
    if (!target || !_isDragging) return;
    stopListeningToStage();
    if (auto sprite = std::dynamic_pointer_cast<eng::Sprite>(target)) sprite->stopDrag();
    if (goBack) {
        // Without moveToStage the drag did not change the parent, so only the position is put
        // back.
        if (moveToStage)
            if (auto parent = _originalParent.lock()) parent->addChild(target);
        target->setX(_originalPosition.x);
        target->setY(_originalPosition.y);
    }
    eng::TweenManager::instance().killTweensOf(target.get(), true);
    // After the tweens are finished, so a zoom still running cannot leave it at 1.3 times.
    if (zoominWhenStartDrag) {
        target->setWidth(_originalWidth);
        target->setHeight(_originalHeight);
    }
    // Cleared before DRAG_RELEASE goes out, so its handlers find the behaviour idle.
    _isDragging = false;
    PropertyEvent released(PropertyEvent::DRAG_RELEASE);
    dispatchEvent(released);
}

void DragableProperty::dispose() {
    auto target = ui();
    if (!target) return;
    // Ended while _dragData is still set, so handlers of DRAG_RELEASE can read it.
    if (_isDragging) stopDragging(releaseAndBack);
    _dragData = eng::Value();
    stopListeningToStage();
    target->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &DragableProperty::onPress));
    PropertyBase::dispose();
}

}  // namespace tc
