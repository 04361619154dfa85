/*
 * Plays one small drag treatment in a pop-up, driven by a ConnectionPanelSpec row. The constructor
 * does all the setup: it opens the pop-up, sorts the children of "dirtyTool" into spots and tools,
 * and starts the guide timer. After that either the close click or the cure module's "all cleaned"
 * event ends the panel; both go through settle(), which lets only the first one act.
 */
#include "levels/common/ConnectionPanel.h"

#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
LevelPopupSpec popupOf(const ConnectionPanelSpec& spec) {
    return {.popupId = spec.popupId,
            .scale = spec.scale,
            .popupSound = spec.popupSound,
            .openEffect = spec.openEffect,
            .closeEffect = spec.closeEffect};
}
}  // namespace

// The spec is kept by reference, so it must outlive the panel, as the namespace constants do.
ConnectionPanel::ConnectionPanel(const ConnectionPanelSpec& spec) : LevelPopup(popupOf(spec)), _spec(spec) {
    _panel = makeArt(_spec.panelClass);
    openPopup(_panel);

    _closeBtn = _panel->getChildByName("closeBtn");
    _stateMc = _panel->child<eng::TimelineClip>(_spec.successClip);
    _dirtyToolMc = artPart(_panel, _spec.panelClass, "dirtyTool");
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    }

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ConnectionPanel::onAllDirtyCleaned));
    auto children = _dirtyToolMc->children();
    for (const auto& child : children) {
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
        else if (LevelSkeleton::startsWithNoCase(child->name(), "tool")) _cureModule->addToolItemUI(child, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
    }
    later(GUIDE_DELAY_MS, [this] { showFirstGuide(); });
}

ConnectionPanel::~ConnectionPanel() = default;

// This turns false as soon as the outcome is settled, even while the pop-up still stands for the
// success clip or delay.
bool ConnectionPanel::open() const { return PropertyManager::getProperty(_spec.popupId) != nullptr && !over(); }

void ConnectionPanel::showFirstGuide() {
    auto tool = _dirtyToolMc->getChildByName("tool1");
    auto spot = _dirtyToolMc->getChildByName("dirty1_1");
    // The timer may fire after the outcome is settled, and a guide would then point at finished
    // play.
    if (settled() || !tool || !spot || !_spec.guide) return;
    showGuide(_spec.guide(), tool->localToGlobal({0, 0}), spot->localToGlobal({0, 0}));
}

void ConnectionPanel::onClose(eng::MouseEvent&) {
    if (!settle()) return;
    _closeBtn->setInputEnabled(false);
    stopGuides();
    eng::Event fail(_spec.failEvent, false);
    dispatchEvent(fail);
    close();
}

void ConnectionPanel::onAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    stopGuides();
    if (_closeBtn) {
        _closeBtn->setVisible(false);
        // With the click off and the button hidden, the success clip can't be cut short by the
        // player.
        _subs.remove(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    }
    if (_stateMc) _stateMc->gotoAndPlay(2);
    // The ZL02 row has -1: success is told now and the pop-up closes after the clip's last frame.
    // The ZL05 row has 2300: success is told 2300 ms later, with the close right behind it.
    if (_spec.successDelayMs < 0) {
        // The pop-up stays while the success clip plays out.
        if (_stateMc) _subs.add(*this, eng::Event::EXIT_FRAME, eng::on(this, &ConnectionPanel::onStateFrame));
        else close();
        eng::Event success(_spec.successEvent, false);
        dispatchEvent(success);
        return;
    }
    later(_spec.successDelayMs, [this] {
        eng::Event success(_spec.successEvent, false);
        dispatchEvent(success);
        close();
    });
}

void ConnectionPanel::onStateFrame(eng::Event&) {
    // Checked on each frame until the clip stands on its last one; stop() then keeps it from
    // looping back.
    if (_stateMc->currentFrame() < _stateMc->totalFrames()) return;
    _stateMc->stop();
    close();
}

}  // namespace tc
