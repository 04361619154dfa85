/*
 * Gives the panels of level ZL03 their shared moves: tweens, sounds, hints, pop-ups, checked art
 * lookup, and four helpers driven by events and tweens. LastFrameWatch, PlateReaction and
 * ElseTools add their own listeners and take them off again when stopped or destroyed, while
 * OneToolStrip works through a chain of two tweens. Callbacks passed in or set by the owner carry
 * the panel's own logic. As such a callback may drop the helper or change its state, several
 * handlers pin the object and settle their state before calling out.
 */
#include "levels/ZL03/ZL03Kit.h"

#include "UIAssets.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelMusics_ZL030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/GuideHands.h"
#include "manager/TipManager.h"
#include "modules/cure/CureName.h"
#include "modules/cure/ToolItemStatus.h"
#include "property/PropertyManager.h"
#include "property/core/PopupProperty.h"

namespace tc::zl03 {

// The end step is handed on as given, so its tie to an owner's life comes from the caller wrapping
// it in eng::guarded, as the strip and the alternatives below do.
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

void openPopup(const eng::DisplayObjectPtr& panel, const char* id, double scale) {
    auto sound = eng::ClassSpace::current()->sound(LevelMusics_ZL030::FX_Enter_Somth);
    PropertyManager::addProperty(panel, std::make_shared<PopupProperty>(false, sound, scale), id);
}

double heightIn(const eng::DisplayObjectPtr& obj, const eng::DisplayObject* space) {
    return obj ? obj->getBounds(space).height : 0;
}

// Both origins are turned into global points, so the two objects may sit in different containers.
// With either one missing no hand appears.
void showGuide(eng::Container& on, const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to) {
    if (!from || !to) return;
    auto guide = PlayerGuide__quib_90::instance();
    on.addChild(guide);
    guide->showGuideHand(from->localToGlobal({0, 0}), to->localToGlobal({0, 0}));
}

void stopGuide(const eng::Container* on) {
    auto guide = PlayerGuide__quib_90::instance();
    guide->stopTween();
    // The hand is one shared instance that another container may have taken over since, so it is
    // removed only from the container that asks.
    if (guide->parentRaw() == on) guide->removeFromParent();
}

// A null parent fails with the same error as a missing child, so lookups can be nested without a
// check between them.
eng::ContainerPtr needContainer(const eng::ContainerPtr& in, const std::string& name) {
    auto found = in ? in->child<eng::Container>(name) : nullptr;
    if (!found) throw eng::GameError("art: ZL03 lacks \"" + name + "\"");
    return found;
}

eng::TimelineClipPtr needClip(const eng::ContainerPtr& in, const std::string& name) {
    auto found = in ? in->child<eng::TimelineClip>(name) : nullptr;
    if (!found) throw eng::GameError("art: ZL03 lacks the clip \"" + name + "\"");
    return found;
}

// ---------------------------------------------------------------- LastFrameWatch

LastFrameWatch::~LastFrameWatch() { stop(); }

// Only one clip is watched at a time: a new call ends the former watch without its callback. A
// null clip leaves the watch idle, and the new callback is never called.
void LastFrameWatch::watch(eng::TimelineClipPtr clip, std::function<void()> reached) {
    stop();
    if (!clip) return;
    _clip = std::move(clip);
    _reached = std::move(reached);
    _clip->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LastFrameWatch::onFrame));
}

void LastFrameWatch::stop() {
    if (_clip) _clip->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &LastFrameWatch::onFrame));
    _clip = nullptr;
}

// With 12 frames in the clip, frames 1 to 11 return early and frame 12 fires. A clip that already
// stands on its last frame fires at its next frame event.
void LastFrameWatch::onFrame(eng::Event&) {
    if (!_clip || _clip->currentFrame() < _clip->totalFrames()) return;
    auto keep = pin();
    // The callback is moved out and the watch stopped before the call, so the callback can start a
    // new watch on this same object without having it cleared afterwards.
    auto reached = std::move(_reached);
    stop();
    if (reached) reached();
}

// ---------------------------------------------------------------- OneToolStrip

OneToolStrip::OneToolStrip(eng::ContainerPtr strip, eng::DisplayObjectPtr plate, std::weak_ptr<eng::DisplayObject> space,
                           double dropDelay)
    : _strip(std::move(strip)), _plate(std::move(plate)), _space(std::move(space)), _dropDelay(dropDelay) {}

// Y grows downwards, so adding LOWER_BY sinks the strip: a stage height of 640 and a plate 100
// high give 640 - 100 + 2 = 542.
double OneToolStrip::restY() const {
    auto space = _space.lock();
    return LevelSkeleton::H() - heightIn(_plate, space.get()) + LOWER_BY;
}

// The resting height is measured before the drop, so what the swap does to the plate cannot move
// the target. With no delay the strip takes no input for 0.5 + 0.6 = 1.1 seconds.
void OneToolStrip::change(std::function<void()> swap, std::function<void()> risen) {
    _strip->setInputEnabled(false);
    double rest = restY();
    tween(_strip, DROP_SECONDS, {{"y", LevelSkeleton::H()}}, _dropDelay,
          eng::guarded(this, [this, rest, swap = std::move(swap), risen = std::move(risen)] {
              if (swap) swap();
              auto& tweens = eng::TweenManager::instance();
              // Tweens still on the strip, even ones the swap has started, are cleared before the
              // rise takes over its y.
              tweens.killTweensOf(_strip.get(), true);
              tween(_strip, RISE_SECONDS, {{"y", rest}}, 0, eng::guarded(this, [this, risen] {
                        eng::TweenManager::instance().killTweensOf(_strip.get());
                        // Input is back before the callback runs, so the callback may switch it
                        // off again.
                        _strip->setInputEnabled(true);
                        if (risen) risen();
                    }));
          }));
}

// ---------------------------------------------------------------- PlateReaction

PlateReaction::PlateReaction(eng::DisplayObjectPtr plate) : _plate(std::move(plate)) {}

PlateReaction::~PlateReaction() { release(); }

// The module must not be null. The former one is released first, so a reaction hears one module at
// a time, and it is held weakly, so listening does not keep it alive.
void PlateReaction::listen(const CureModulePtr& module) {
    release();
    _module = module;
    module->addEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &PlateReaction::onStatus));
    module->addEventListener(CureEvent::DIRTY_CATCHED, eng::on(this, &PlateReaction::onCatched));
}

void PlateReaction::release() {
    if (auto module = _module.lock()) {
        module->removeEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::on(this, &PlateReaction::onStatus));
        module->removeEventListener(CureEvent::DIRTY_CATCHED, eng::on(this, &PlateReaction::onCatched));
    }
    _module.reset();
}

// The last status is shared by all tools of the module, and repeats of it are dropped. A typical
// run is dragging (plate hides, release sound due), a caught spot (sound no longer due), cleaning,
// then normal (plate returns silently). Going from cleaning back to dragging does not count as a
// new pick-up.
void PlateReaction::onStatus(CureEvent& e) {
    if (!e.toolItem()) return;
    const std::string status = e.toolItem()->status();
    if (status == _last) return;
    const std::string key = CureName::parse(e.toolItem()->ui()->name()).key;
    if (status == ToolItemStatus::DRAGGING && _last != ToolItemStatus::CLEANING && _plateUp) {
        _plateUp = false;
        _soundDue = true;
        if (_plate) _plate->setVisible(false);
        play(LevelMusics_ZL030::SOUND_PANEL_ENTER);
        // Reset at each drop and before onDown, so a callback that forbids the plate does so for
        // this one drag only.
        plateMayShow = true;
        if (onDown) onDown(key);
    } else if (status == ToolItemStatus::NORMAL && !_plateUp) {
        _plateUp = true;
        if (_soundDue) play(LevelMusics_ZL030::SOUND_PANEL_UP);
        // Runs before the plate is shown, so onUp can still clear plateMayShow and keep it hidden.
        if (onUp) onUp(key);
        if (_plate && plateMayShow) _plate->setVisible(true);
    }
    _last = status;
}

void PlateReaction::onCatched(CureEvent& e) {
    _soundDue = false;
    if (onCatch && e.cureItem()) onCatch(CureName::parse(e.cureItem()->ui()->name()).key);
}

// ---------------------------------------------------------------- ElseTools

ElseTools::ElseTools(std::array<eng::TimelineClipPtr, 3> tools, int unlockedFrame) : _tools(std::move(tools)), _unlockedFrame(unlockedFrame) {}

ElseTools::~ElseTools() { retire(); }

// Compares as EventDispatcher pointers, the type an event's current target has; -1 means it is
// none of the three.
int ElseTools::indexOf(const eng::EventDispatcher* obj) const {
    for (int i = 0; i < 3; ++i)
        if (static_cast<const eng::EventDispatcher*>(_tools[i].get()) == obj) return i;
    return -1;
}

void ElseTools::lock() {
    for (int i = 1; i < 3; ++i) _tools[i]->gotoAndStop(LOCKED);
}

// The two locked alternatives listen for a tap only; onTap gives them their press listener.
void ElseTools::offer() {
    _tools[0]->gotoAndStop(1);
    listenPress(_tools[0]);
    for (int i = 1; i < 3; ++i)
        if (!_unlocked[i]) _tools[i]->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ElseTools::onTap));
}

void ElseTools::listenPress(const eng::TimelineClipPtr& tool) {
    tool->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ElseTools::onDown));
}

// Takes both kinds of listener off every tool, whatever state it was in, and ends a hold under way
// without calling onRelease. The held tool and its home are kept, so glideBack still works
// afterwards.
void ElseTools::retire() {
    for (const auto& tool : _tools) {
        if (!tool) continue;
        tool->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ElseTools::onTap));
        tool->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ElseTools::onDown));
    }
    stopFollowing();
    stopHearingRelease();
}

void ElseTools::showAll(bool shown) {
    for (const auto& tool : _tools) tool->setVisible(shown);
}

// The click comes after its own pointer-down, so the tap that unlocks a tool does not pick it up;
// that takes a second press. Index 0 is refused because the first tool is never locked.
void ElseTools::onTap(eng::MouseEvent& e) {
    int i = indexOf(e.currentTarget());
    if (i <= 0) return;
    _unlocked[i] = true;
    _tools[i]->gotoAndStop(_unlockedFrame);
    _tools[i]->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ElseTools::onTap));
    listenPress(_tools[i]);
}

void ElseTools::onDown(eng::MouseEvent& e) {
    int i = indexOf(e.currentTarget());
    // A second press during a hold is ignored, or it would overwrite the held tool and its home.
    if (i < 0 || _following) return;
    auto keep = pin();
    _held = _tools[i];
    // Taken before the drag moves the tool, as this is where glideBack returns it.
    _home = {_held->x(), _held->y()};
    for (const auto& tool : _tools)
        if (tool != _held) tool->setVisible(false);
    _held->startDrag(true);
    _following = true;
    _held->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ElseTools::onEnterFrame));
    // The release is heard on the stage because the pointer may be let go away from the tool.
    if (auto stage = _held->stage()) {
        auto shared = std::static_pointer_cast<eng::Stage>(stage->pin());
        shared->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ElseTools::onUp));
        _stage = shared;
    }
    if (onPress) onPress(*_held);
}

void ElseTools::onEnterFrame(eng::Event&) {
    if (!_following || !_held) return;
    auto keep = pin();
    // A local copy keeps the tool alive and the reference valid if onFrame calls forget().
    auto held = _held;
    if (onFrame) onFrame(*held);
}

// Drag and listeners end before onRelease, so the callback can glide the tool home without the
// pointer still pulling at it. After forget() no callback comes.
void ElseTools::onUp(eng::MouseEvent&) {
    auto keep = pin();
    stopFollowing();
    stopHearingRelease();
    if (_held && onRelease) onRelease(*_held);
}

// An owner can call this in mid-hold, for instance once the tool touches its spot, and still get
// onRelease later. Call it before forget(): with no held tool it returns at once and leaves the
// following flag as it was.
void ElseTools::stopFollowing() {
    if (!_held) return;
    if (_following) _held->stopDrag();
    _following = false;
    _held->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ElseTools::onEnterFrame));
}

void ElseTools::stopHearingRelease() {
    if (auto stage = _stage.lock()) stage->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ElseTools::onUp));
    _stage.reset();
}

// With no held tool nothing moves and done is not called. The tool stays held after the glide
// until forget() or the next press.
void ElseTools::glideBack(std::function<void()> done) {
    if (!_held) return;
    tween(_held, GLIDE_SECONDS, {{"x", _home.x}, {"y", _home.y}}, 0, eng::guarded(this, [done = std::move(done)] {
              if (done) done();
          }));
}

}  // namespace tc::zl03
