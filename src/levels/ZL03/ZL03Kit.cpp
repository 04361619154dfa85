/*
 * Shared helpers for the level's panels: thin wrappers over the tween, sound, tip and guide
 * singletons, and small classes that turn engine or cure-module events into callbacks for the
 * panel that owns them. The classes keep their listeners in their own subscription sets, and the
 * end steps of their tweens are guarded by the object that started them. Tool handling runs as a
 * cycle: offer, press, follow per frame, release, then glide back or forget. Callbacks may call
 * back into these classes, so state is settled before most of them run.
 */
#include "levels/ZL03/ZL03Kit.h"

#include "UIAssets.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "manager/TipManager.h"
#include "modules/cure/ToolItemStatus.h"

namespace tc::zl03 {

// Passes done on unguarded; a caller whose object may die before the tween ends has to wrap it in
// eng::guarded, as the classes below do.
eng::TweenPtr tween(const eng::DisplayObjectPtr& obj, double seconds, eng::TweenProps props, double delay, std::function<void()> done) {
    eng::TweenOptions o;
    o.delay = delay;
    o.onComplete = std::move(done);
    return eng::TweenManager::instance().to(obj, seconds, std::move(props), o);
}

void play(const char* soundId) { eng::SoundEffectManager::instance().play(soundId); }

void praise() { LevelMusics_ZL030::instance().soundVoicePlay(); }

void circleTipOn(const eng::DisplayObjectPtr& target) {
    auto tip = UIAssets::circleTip();
    LayoutUtils::adjustSize(*tip);
    TipManager::showTip("uiTip", target, tip);
}

double heightIn(const eng::DisplayObjectPtr& obj, const eng::DisplayObject* space) {
    return obj ? obj->getBounds(space).height : 0;
}

void showGuide(eng::Container& on, const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to) {
    if (!from || !to) return;
    auto guide = PlayerGuide__quib_90::instance();
    on.addChild(guide);
    guide->showGuideHand(from->localToGlobal({0, 0}), to->localToGlobal({0, 0}));
}

// The guide is one shared instance, so its movement stops in any case, but it is taken off only if
// it still sits on this container and has not been shown on another since.
void stopGuide(const eng::Container* on) {
    auto guide = PlayerGuide__quib_90::instance();
    guide->stopTween();
    if (guide->parentRaw() == on) guide->removeFromParent();
}

// ---------------------------------------------------------------- LastFrameWatch

LastFrameWatch::~LastFrameWatch() = default;

// Replaces any earlier watch; a null clip just leaves the watch stopped. A clip already on its
// last frame is reported at its next frame event, not from inside this call.
void LastFrameWatch::watch(eng::TimelineClipPtr clip, std::function<void()> reached) {
    stop();
    if (!clip) return;
    _clip = std::move(clip);
    _reached = std::move(reached);
    _subs.add(_clip, eng::Event::ENTER_FRAME, eng::on(this, &LastFrameWatch::onFrame));
}

void LastFrameWatch::stop() {
    _subs.clear();
    _clip = nullptr;
}

void LastFrameWatch::onFrame(eng::Event&) {
    if (!_clip || _clip->currentFrame() < _clip->totalFrames()) return;
    // The callback is moved out and the watch stopped first, so the callback can start a new watch
    // that is not cancelled on return.
    auto reached = std::move(_reached);
    stop();
    if (reached) reached();
}

// ---------------------------------------------------------------- OneToolStrip

OneToolStrip::OneToolStrip(eng::ContainerPtr strip, eng::DisplayObjectPtr plate, std::weak_ptr<eng::DisplayObject> space,
                           double dropDelay)
    : _strip(std::move(strip)), _plate(std::move(plate)), _space(std::move(space)), _dropDelay(dropDelay) {}

// With a stage height of 600 and a plate 120 high, the strip rests at 600 - 120 + 2 = 482.
double OneToolStrip::restY() const {
    auto space = _space.lock();
    return LevelSkeleton::H() - heightIn(_plate, space.get()) + LOWER_BY;
}

// The rest position is measured once before the drop, so a swap that alters the plate's bounds
// does not shift this rise. This object must live until the rise ends, because its guarded end
// steps are what turn the strip's input back on.
void OneToolStrip::change(std::function<void()> swap, std::function<void()> risen) {
    _strip->setInputEnabled(false);
    double rest = restY();
    tween(_strip, DROP_SECONDS, {{"y", LevelSkeleton::H()}}, _dropDelay,
          eng::guarded(this, [this, rest, swap = std::move(swap), risen = std::move(risen)] {
              if (swap) swap();
              auto& tweens = eng::TweenManager::instance();
              tweens.killTweensOf(_strip.get(), true);
              tween(_strip, RISE_SECONDS, {{"y", rest}}, 0, eng::guarded(this, [this, risen] {
                        eng::TweenManager::instance().killTweensOf(_strip.get());
                        _strip->setInputEnabled(true);
                        if (risen) risen();
                    }));
          }));
}

// ---------------------------------------------------------------- PlateReaction

PlateReaction::PlateReaction(eng::DisplayObjectPtr plate) : _plate(std::move(plate)) {}

PlateReaction::~PlateReaction() = default;

void PlateReaction::listen(const CureModulePtr& module) {
    release();
    _subs.add(module, CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &PlateReaction::onStatus));
    _subs.add(module, CureEvent::DIRTY_CATCHED, eng::on(this, &PlateReaction::onCatched));
}

void PlateReaction::release() { _subs.clear(); }

// Works on changes of status, so repeats are dropped. In a run of normal, dragging, cleaning,
// dragging, normal, the plate goes down at the first dragging and up at the last normal; the steps
// between only update the remembered status.
void PlateReaction::onStatus(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string status = e.toolItem()->status();
    if (status == _last) return;
    const std::string key = keyOf(*e.toolItem()->ui());
    if (status == ToolItemStatus::DRAGGING && _last != ToolItemStatus::CLEANING && _plateUp) {
        _plateUp = false;
        _soundDue = true;
        if (_plate) _plate->setVisible(false);
        play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
        // Reset before onDown, so a handler can still forbid the plate for this drag.
        plateMayShow = true;
        if (onDown) onDown(key);
    } else if (status == ToolItemStatus::NORMAL && !_plateUp) {
        _plateUp = true;
        if (_soundDue) play(LevelMusics_ZL030::SOUND_PANEL_UP);
        // Runs before the visibility test, so a handler that clears plateMayShow here keeps the
        // plate hidden.
        if (onUp) onUp(key);
        if (_plate && plateMayShow) _plate->setVisible(true);
    }
    _last = status;
}

// One catch silences the release sound for the rest of this drag; the next plate drop arms it
// again.
void PlateReaction::onCatched(CureEvent& e) {
    _soundDue = false;
    if (onCatch && e.cureItem()) onCatch(keyOf(*e.cureItem()->ui()));
}

// ---------------------------------------------------------------- ElseTools

ElseTools::ElseTools(std::array<eng::TimelineClipPtr, 3> tools, int unlockedFrame) : _tools(std::move(tools)), _unlockedFrame(unlockedFrame) {}

ElseTools::~ElseTools() { stopFollowing(); }

int ElseTools::indexOf(const eng::EventDispatcher* obj) const {
    for (int i = 0; i < 3; ++i)
        if (static_cast<const eng::EventDispatcher*>(_tools[i].get()) == obj) return i;
    return -1;
}

void ElseTools::lock() {
    for (int i = 1; i < 3; ++i) _tools[i]->gotoAndStop(LOCKED);
}

void ElseTools::offer() {
    _tools[0]->gotoAndStop(1);
    listenPress(_tools[0]);
    for (int i = 1; i < 3; ++i)
        if (!_unlocked[i]) _subs.add(_tools[i], eng::MouseEvent::CLICK, eng::on(this, &ElseTools::onTap));
}

void ElseTools::listenPress(const eng::TimelineClipPtr& tool) {
    _subs.add(tool, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ElseTools::onDown));
}

void ElseTools::retire() {
    stopFollowing();
    _subs.clear();
    _stage.reset();
}

void ElseTools::showAll(bool shown) {
    for (const auto& tool : _tools) tool->setVisible(shown);
}

// Index 0 starts unlocked and is ignored here. The press listener is added only now, so the tap
// that unlocks a tool does not also pick it up.
void ElseTools::onTap(eng::MouseEvent& e) {
    int i = indexOf(e.currentTarget());
    if (i <= 0) return;
    _unlocked[i] = true;
    _tools[i]->gotoAndStop(_unlockedFrame);
    _subs.remove(_tools[i], eng::MouseEvent::CLICK, eng::on(this, &ElseTools::onTap));
    listenPress(_tools[i]);
}

void ElseTools::onDown(eng::MouseEvent& e) {
    int i = indexOf(e.currentTarget());
    if (i < 0 || _following) return;
    _held = _tools[i];
    // Stored before the drag starts to move the tool, since glideBack returns to this point.
    _home = {_held->x(), _held->y()};
    for (const auto& tool : _tools)
        if (tool != _held) tool->setVisible(false);
    _held->startDrag(true);
    _following = true;
    _subs.add(_held, eng::Event::ENTER_FRAME, eng::on(this, &ElseTools::onEnterFrame));
    if (auto stage = _held->stage()) {
        auto shared = std::static_pointer_cast<eng::Stage>(stage->pin());
        // Heard on the stage, so a release counts even when the pointer is no longer over the
        // tool.
        _subs.add(shared, eng::MouseEvent::MOUSE_UP, eng::on(this, &ElseTools::onUp));
        _stage = shared;
    }
    if (onPress) onPress(*_held);
}

void ElseTools::onEnterFrame(eng::Event&) {
    if (!_following || !_held) return;
    // A local copy keeps the clip alive if the handler calls forget().
    auto held = _held;
    if (onFrame) onFrame(*held);
}

// Following has ended before onRelease runs, but the tool stays held so the handler can glide it
// back. After forget(), a release only removes the listeners.
void ElseTools::onUp(eng::MouseEvent&) {
    stopFollowing();
    stopHearingRelease();
    if (_held && onRelease) onRelease(*_held);
}

// Can be called repeatedly. It has to come before forget(): with no held tool it returns early,
// and a _following flag left set makes onDown refuse further presses.
void ElseTools::stopFollowing() {
    if (!_held) return;
    if (_following) _held->stopDrag();
    _following = false;
    _subs.remove(_held, eng::Event::ENTER_FRAME, eng::on(this, &ElseTools::onEnterFrame));
}

void ElseTools::stopHearingRelease() {
    if (auto stage = _stage.lock()) _subs.remove(stage, eng::MouseEvent::MOUSE_UP, eng::on(this, &ElseTools::onUp));
    _stage.reset();
}

// With no held tool nothing moves and done is not called.
void ElseTools::glideBack(std::function<void()> done) {
    if (!_held) return;
    tween(_held, GLIDE_SECONDS, {{"x", _home.x}, {"y", _home.y}}, 0, eng::guarded(this, [done = std::move(done)] {
              if (done) done();
          }));
}

}  // namespace tc::zl03
