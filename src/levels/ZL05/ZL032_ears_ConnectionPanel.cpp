/*
 * Runs the drag-and-connect pop-up on a cure module fed from the children of "dirtyTool". A
 * delayed guide hand shows the first drag. When the module is done the close button goes, the lamp
 * plays and success is reported after a pause; closing earlier cancels the timers and reports
 * failure instead.
 */
#include "levels/ZL05/ZL032_ears_ConnectionPanel.h"

#include "engine/media/SoundEffectManager.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/ZL032_ears_Musics.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"

namespace tc {

ZL032_ears_ConnectionPanel::ZL032_ears_ConnectionPanel() : ZL032_ears_Popup(PANEL_CLASS, POPUP_KEY) {
    bindCloseButton();
    _bgLamp = _panel->child<eng::TimelineClip>("bgLamp");
    _dirtyToolMc = _panel->child<eng::Container>("dirtyTool");
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_ConnectionPanel::onModuleAllDirtyCleaned));
    if (_dirtyToolMc) {
        auto children = _dirtyToolMc->children();
        for (const auto& child : children) {
            if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
            else if (LevelSkeleton::startsWithNoCase(child->name(), "tool"))
                _cureModule->addToolItemUI(child, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
        }
    }
    // The hand waits for the pop-up's zoom; a pop-up closed meanwhile shows none (its timer dies).
    later(GUIDE_DELAY_MS, [this] {
        // The lookup waits until the timer fires, and a panel without "dirtyTool" simply gets no
        // hand.
        if (_dirtyToolMc) showGuide(_dirtyToolMc->getChildByName("tool1"), _dirtyToolMc->getChildByName("dirty1_1"));
    });
}

ZL032_ears_ConnectionPanel::~ZL032_ears_ConnectionPanel() = default;

void ZL032_ears_ConnectionPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (_closeBtn) {
        // Closing is ruled out from here on, so the delayed success cannot be preceded by a
        // failure report.
        _closeBtn->setVisible(false);
        _closeBtn->setInputEnabled(false);
    }
    if (_bgLamp) _bgLamp->gotoAndPlay(2);
    later(SUCCESS_DELAY_MS, [this] {
        // The hand is stopped before the report, because the ear scene answers the report by
        // taking this panel down.
        stopGuide();
        report(PANEL_SUCCESS);
        closePopup();
    });
}

void ZL032_ears_ConnectionPanel::onCloseTap() {
    if (reported()) return;
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    // A panel closed within its first 600 ms still has the guide hand pending, and this drops it.
    cancelTimers();
    eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_PANEL_CLOSE);
    stopGuide();
    report(PANEL_FAIL);
    // The pop-up is ended through its property key, and only if it still counts as open after the
    // report, whose listener may already have taken it down.
    if (popupOpen()) PropertyManager::removeProperty(POPUP_KEY);
}

void ZL032_ears_ConnectionPanel::dispose() {
    if (_cureModule)
        _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_ConnectionPanel::onModuleAllDirtyCleaned));
    ZL032_ears_Popup::dispose();
}

}  // namespace tc
