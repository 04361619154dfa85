/*
 * Runs the wound pop-up from the tool's drop to one outcome. Once the tool has landed, a caught
 * spot is tapped through to its last frame, and after a delay the tool is asked whether all its
 * targets are cleaned, which reports success. The close button reports failure instead. _dropped
 * and _spotPlaying hold the close button back, and settle() lets just one of the two outcomes
 * through.
 */
#include "levels/ZL05/ZL032_ears_WoundPanel.h"

#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/ZL05/ZL032_ears_Musics.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/RecordToolOvers.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
constexpr ToolRow TOOLS[] = {{"tool1", ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED}};
}  // namespace

ZL032_ears_WoundPanel::ZL032_ears_WoundPanel() : ZL032_ears_Popup(PANEL_CLASS, earsPopupSpec(POPUP_KEY)) {
    bindCloseButton();
    // Stays off until toolDropped(), so the pop-up cannot be closed by a tap while the tool is
    // still on its way.
    if (_closeBtn) _closeBtn->setInputEnabled(false);

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::DIRTY_CATCHED, eng::on(this, &ZL032_ears_WoundPanel::onDirtyCatched));
    _dirtys = _panel->child<eng::Container>("dirtys");
    if (_dirtys) {
        // A copy of the list, so the loop is not disturbed if registering a spot changes the
        // container's children.
        auto spots = _dirtys->children();
        for (const auto& spot : spots)
            if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    }
    addToolRows(*_cureModule, *_panel, TOOLS);

    _tool = _panel->child<eng::TimelineClip>("tool1");
    if (_tool) {
        // The resting place is saved before the tool is lifted by its own height: with y 400 and
        // height 120 it starts at 280 and drops back to 400.
        _toolY = _tool->y();
        _tool->setAlpha(0);
        // Registered tools take input at once; this one waits until it has dropped in.
        _tool->setInputEnabled(false);
        _tool->setY(_toolY - _tool->height());
    }
    later(DROP_DELAY_SECONDS * 1000, [this] { dropTool(); });
}

ZL032_ears_WoundPanel::~ZL032_ears_WoundPanel() = default;

// Without a tool the landing step runs directly; otherwise the close button would never be
// switched on.
void ZL032_ears_WoundPanel::dropTool() {
    eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_EJECT);
    if (!_tool) {
        toolDropped();
        return;
    }
    eng::TweenOptions o;
    o.ease = eng::Ease::bounceOut;
    o.onComplete = eng::guarded(this, [this] { toolDropped(); });
    eng::TweenManager::instance().to(_tool, DROP_SECONDS, {{"y", _toolY}, {"alpha", 1}}, o);
}

void ZL032_ears_WoundPanel::toolDropped() {
    _dropped = true;
    if (_tool) _tool->setInputEnabled(true);
    showGuide(_tool, _dirtys ? _dirtys->getChildByName("dirty1_1") : nullptr);
    if (_closeBtn) _closeBtn->setInputEnabled(true);
}

// Keeps both the spot and the tool that caught it: the spot is watched frame by frame, and the
// tool is needed later to tell whether anything is left to clean.
void ZL032_ears_WoundPanel::onDirtyCatched(CureEvent& e) {
    if (!e.cureItem()) return;
    _spotPlaying = true;
    _watched = e.cureItem()->ui();
    _catcher = e.toolItem();
    _subs.add(_watched, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_WoundPanel::onSpotClick));
    _subs.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_WoundPanel::onWatchFrame));
}

// Each tap calls play() again, so a timeline that has halted partway is sent on by the next tap.
void ZL032_ears_WoundPanel::onSpotClick(eng::MouseEvent& e) {
    if (auto spot = dynamic_cast<eng::TimelineClip*>(e.currentTarget())) spot->play();
}

void ZL032_ears_WoundPanel::onWatchFrame(eng::Event&) {
    // A spot of 20 frames is still waited for at frame 19 and ends at 20.
    if (!_watched || _watched->currentFrame() < _watched->totalFrames()) return;
    // The watch is removed at the first sight of the last frame, so the ending below is scheduled
    // once per catch.
    _subs.remove(*this, eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_WoundPanel::onWatchFrame));
    auto spot = std::move(_watched);
    _watched.reset();
    spot->setVisible(false);
    spot->setInputEnabled(false);
    // From here the close button counts again, even during the delay before spotEnded(); whichever
    // of the two reaches settle() first decides the outcome.
    _spotPlaying = false;
    std::shared_ptr<ToolItem> tool = std::move(_catcher);
    _catcher.reset();
    // The tool travels in the lambda, so a new catch that refills _catcher during the delay does
    // not change which tool is asked.
    later(SUCCESS_DELAY_MS, [this, tool] { spotEnded(tool); });
}

void ZL032_ears_WoundPanel::spotEnded(const std::shared_ptr<ToolItem>& tool) {
    // With spots still to clean the pop-up simply stays open for the next catch.
    if (!tool || !tool->allTargetCureItemCleaned()) return;
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    if (!settle()) return;
    stopGuides();
    report(PANEL_SUCCESS);
}

void ZL032_ears_WoundPanel::onCloseTap() {
    if (_spotPlaying || !_dropped || !settle()) return;
    stopGuides();
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    report(PANEL_FAIL);
    // Done on the failing path only; a success leaves the record as it is.
    ZL032_ears_RecordToolOver::removeToolName("tool3");
}

void ZL032_ears_WoundPanel::onClosed() {
    // The pop-up may be closed from outside in the middle of the drop, and the tween would
    // otherwise go on moving the tool.
    if (_tool) eng::TweenManager::instance().killTweensOf(_tool.get());
}

}  // namespace tc
