/*
 * Drives a hand-dragged tool from the press to the finished treatment. A press picks the held
 * version and its spot, hides the other versions and adds the stage and frame listeners. Pointer
 * moves then only shift the tool, while the frame handler tests the covering and plays or halts
 * the spot's timeline. Letting go and putBack() go through ontool1Over, as does the finish when
 * putBackAtEnd is set; it shows the versions again and ends the drag. _downMc marks a tool in use,
 * and _finished blocks further presses until putBack() clears it.
 */
#include "levels/common/ManualTool.h"

#include "UIAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

namespace {
// Both the name ending and the badge child are needed; the length test comes first because size()
// - 2 would wrap around on a shorter name.
bool isBadgeVersion(const eng::TimelineClip& version) {
    const std::string& n = version.name();
    return n.size() >= 2 && n.compare(n.size() - 2, 2, "_2") == 0 && version.getChildByName(ManualTool::BADGE);
}
}  // namespace

ManualTool::ManualTool(const ManualToolSpec& spec, std::vector<eng::TimelineClipPtr> versions, std::vector<eng::TimelineClipPtr> spots)
    : _spec(spec), _versions(std::move(versions)), _spots(std::move(spots)) {
    // Nulls go first, since later code dereferences the entries and spotOf compares the two
    // counts: two versions with one spot left share that spot.
    std::erase(_versions, nullptr);
    std::erase(_spots, nullptr);
    for (const auto& version : _versions) addToolMc(version);
    if (_spec.variant == ManualToolSpec::Variant::Touch)
        for (const auto& spot : _spots) spot->gotoAndStop(1);
    if (_spec.targetAtBuild && !_spots.empty()) _target = spotPoint(_spots.front());
}

ManualTool::~ManualTool() = default;

void ManualTool::addToolMc(const eng::TimelineClipPtr& version) {
    version->gotoAndStop(_spec.restFrame);
    if (isBadgeVersion(*version)) {
        PropertyManager::addProperty(version, std::make_shared<GetFreeProperty>(version->getChildByName(BADGE)));
        _subs.add(version, eng::MouseEvent::CLICK, eng::on(this, &ManualTool::onTool1Click));
    } else {
        _subs.add(version, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ManualTool::onTool1Down));
    }
}

eng::TimelineClipPtr ManualTool::spotOf(const eng::TimelineClipPtr& version) const {
    if (_spots.empty()) return nullptr;
    if (_spots.size() == _versions.size())
        for (std::size_t i = 0; i < _versions.size(); ++i)
            if (_versions[i] == version) return _spots[i];
    return _spots.front();
}

eng::Point ManualTool::spotPoint(const eng::TimelineClipPtr& spot) const { return spot->localToGlobal({0, 0}); }

void ManualTool::onTool1Click(eng::MouseEvent& e) {
    for (const auto& version : _versions) {
        if (version.get() != e.currentTarget()) continue;
        version->gotoAndStop(_spec.activatedFrame);
        // The first tap only changes the frame and swaps CLICK for MOUSE_DOWN, so dragging starts
        // with the next press.
        _subs.remove(version, eng::MouseEvent::CLICK, eng::on(this, &ManualTool::onTool1Click));
        _subs.add(version, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ManualTool::onTool1Down));
    }
}

void ManualTool::onTool1Down(eng::MouseEvent& e) {
    if (_finished || _downMc) return;
    eng::TimelineClipPtr pressed;
    for (const auto& version : _versions)
        if (version.get() == e.currentTarget()) pressed = version;
    auto* stage = pressed ? pressed->stage() : nullptr;
    if (!stage) return;
    if (_spec.pressSound) eng::SoundEffectManager::instance().play(_spec.pressSound);
    _downMc = pressed;
    _downMcPoint = {pressed->x(), pressed->y()};
    for (const auto& version : _versions)
        if (version != pressed) version->setVisible(false);
    _dirty1Mc = spotOf(pressed);
    if (_spots.size() > 1 && _spots.size() == _versions.size())
        for (const auto& spot : _spots) spot->setVisible(spot == _dirty1Mc);
    if (onPress) onPress();
    pressed->gotoAndStop(_spec.pressedFrame);

    eng::Point grab = pressed->parent() ? pressed->parent()->globalToLocal({e.stageX, e.stageY}) : eng::Point{e.stageX, e.stageY};
    // Kept in the parent's coordinates: a tool at x = 100 grabbed at 130 gives -30, so a pointer
    // at 200 puts it at 170 and it does not jump to the pointer.
    _grabOffset = _spec.holdByOrigin ? eng::Point{0, 0} : eng::Point{pressed->x() - grab.x, pressed->y() - grab.y};
    if (_spec.holdByOrigin) follow(e.stageX, e.stageY);
    if (!_spec.targetAtBuild && _dirty1Mc) _target = spotPoint(_dirty1Mc);

    _stageSubs.add(*stage, eng::MouseEvent::MOUSE_MOVE, eng::on(this, &ManualTool::onStageMove));
    _stageSubs.add(*stage, eng::MouseEvent::MOUSE_UP, eng::on(this, &ManualTool::onStageUP));
    _frameSubs.add(pressed, eng::Event::ENTER_FRAME, eng::on(this, &ManualTool::onDownMcFrame));
    if (_spec.circleTip && _dirty1Mc) {
        if (_circleTip) _circleTip->removeFromParent();
        _circleTip = UIAssets::circleTip();
        _circleTip->setInputEnabled(false);
        _dirty1Mc->addChild(_circleTip);
    }
}

void ManualTool::follow(double stageX, double stageY) {
    if (!_downMc) return;
    eng::Point at = _downMc->parent() ? _downMc->parent()->globalToLocal({stageX, stageY}) : eng::Point{stageX, stageY};
    _downMc->setX(at.x + _grabOffset.x);
    _downMc->setY(at.y + _grabOffset.y);
}

void ManualTool::onStageMove(eng::MouseEvent& e) {
    if (!_covered) follow(e.stageX, e.stageY);
}

// A hitName the tool lacks falls back to the tool's own box.
bool ManualTool::covers() const {
    eng::DisplayObjectPtr box = _downMc;
    if (_spec.hitName)
        if (auto hit = _downMc->getChildByName(_spec.hitName)) box = hit;
    return box->hitTestPoint(_target.x, _target.y);
}

void ManualTool::onDownMcFrame(eng::Event&) {
    if (!_downMc || !_dirty1Mc) return;
    if (onEachFrame) onEachFrame();
    // The hook may have put the tool back, which nulls _downMc, and covers() would dereference it.
    if (!_downMc) return;
    if (!covers()) {
        _downMc->gotoAndStop(_spec.pressedFrame);
        _dirty1Mc->stop();
        return;
    }
    _downMc->gotoAndStop(_spec.coveringFrame);
    if (_spec.variant == ManualToolSpec::Variant::Touch && !_covered) {
        // The hidden tool still covers the point, so the spot now plays on by itself.
        _covered = true;
        // With the stage listeners gone, letting go no longer puts the tool back; the frame
        // listener stays and carries the spot to its end.
        _stageSubs.clear();
        _downMc->setVisible(false);
        if (onFirstCover) onFirstCover();
    }
    // Tested before play(), so a spot already on its last frame finishes instead of being started
    // again.
    if (_dirty1Mc->currentFrame() >= _dirty1Mc->totalFrames()) {
        finish();
        return;
    }
    _dirty1Mc->play();
}

void ManualTool::finish() {
    _finished = true;
    _dirty1Mc->stop();
    if (_spec.putBackAtEnd) {
        ontool1Over(_spec.releasedFrame);
    } else {
        // _downMc, _covered and the hidden versions stay as they are here, so putBack() still has
        // a tool to return.
        stopListening();
    }
    if (onFinished) onFinished();
}

void ManualTool::onStageUP(eng::MouseEvent&) {
    if (!_downMc || _covered) return;
    if (_spec.releaseSound) eng::SoundEffectManager::instance().play(_spec.releaseSound);
    ontool1Over(_spec.releasedFrame);
}

void ManualTool::ontool1Over(int frame) {
    auto tool = _downMc;
    for (const auto& version : _versions) version->setVisible(true);
    // The hook runs while _downMc is still set, so inUse() is true inside it; _downMc is cleared
    // last, and _dirty1Mc keeps its value afterwards.
    if (onPutBack) onPutBack();
    if (_circleTip) _circleTip->removeFromParent();
    _circleTip = nullptr;
    stopListening();
    if (tool) {
        tool->gotoAndStop(frame);
        if (_spec.backSeconds > 0) {
            eng::TweenManager::instance().to(tool, _spec.backSeconds, {{"x", _downMcPoint.x}, {"y", _downMcPoint.y}});
        } else {
            tool->setX(_downMcPoint.x);
            tool->setY(_downMcPoint.y);
        }
    }
    if (_dirty1Mc) _dirty1Mc->stop();
    _downMc = nullptr;
    _covered = false;
}

void ManualTool::putBack() {
    if (!_downMc) return;
    auto keep = pin();
    if (_spec.releaseSound) eng::SoundEffectManager::instance().play(_spec.releaseSound);
    ontool1Over(_spec.releasedFrame);
    _finished = false;
}

// Leaves _subs alone, so the versions still hear the next press.
void ManualTool::stopListening() {
    _stageSubs.clear();
    _frameSubs.clear();
}

void ManualTool::release() {
    stopListening();
    if (_circleTip) _circleTip->removeFromParent();
    _circleTip = nullptr;
    _subs.clear();
    // A glide back started by backSeconds would otherwise go on moving a version after the
    // teardown.
    for (const auto& version : _versions) eng::TweenManager::instance().killTweensOf(version.get());
}

}  // namespace tc
