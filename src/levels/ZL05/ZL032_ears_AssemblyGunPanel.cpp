/*
 * Runs a pop-up in which dragged parts fill hidden places and which ends in one of two events. The
 * constructor hands the places and the parts to a cure module, whose events drive the rest: a rise
 * for a filled place, and a delayed success once the whole module is clean. Closing is the other
 * ending, and both endings must pass settle() before they report.
 */
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"

#include "engine/anim/TweenManager.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
constexpr int ZOOM = ToolItemProperty::ZOOM_OUT_WHEN_CATCHED;
// The gun's three parts; the nozzle is free after an advert.
constexpr ToolRow PARTS[] = {{"tool1", ZOOM}, {"tool2", ZOOM, nullptr, true}, {"tool3", ZOOM}};
}  // namespace

ZL032_ears_AssemblyGunPanel::ZL032_ears_AssemblyGunPanel() : ZL032_ears_Popup(PANEL_CLASS, earsPopupSpec(POPUP_KEY)) {
    bindCloseButton();
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onModuleAllDirtyCleaned));
    if (auto places = _panel->child<eng::Container>("dirtys")) {
        auto children = places->children();
        for (const auto& place : children) {
            if (!LevelSkeleton::startsWithNoCase(place->name(), "dirty")) continue;
            _cureModule->addCureItemUI(place, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
            // Hidden by alpha alone, the place is still registered as a target, and its rise can
            // fade it in.
            place->setAlpha(0);
        }
    }
    if (auto parts = _panel->child<eng::Container>("tools")) addToolRows(*_cureModule, *parts, PARTS);
}

ZL032_ears_AssemblyGunPanel::~ZL032_ears_AssemblyGunPanel() = default;

void ZL032_ears_AssemblyGunPanel::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.cureItem()) return;
    auto place = e.cureItem()->ui();
    // Input stays off for both tweens, 0.8 s in all, and comes back when the place has landed.
    _panel->setInputEnabled(false);
    // The resting y is kept for the way back: a place 80 high at y 200 rises to 160 while fading
    // in, then returns to 200.
    double y = place->y();
    auto& tweens = eng::TweenManager::instance();
    eng::TweenOptions rise;
    rise.onComplete = eng::guarded(this, [this, place, y] {
        eng::TweenOptions back;
        back.ease = eng::Ease::backInOut;
        back.onComplete = eng::guarded(this, [this] { _panel->setInputEnabled(true); });
        eng::TweenManager::instance().to(place, RISE_SECONDS, {{"y", y}}, back);
    });
    tweens.to(place, RISE_SECONDS, {{"y", y - place->height() / 2}, {"alpha", 1}}, rise);
}

void ZL032_ears_AssemblyGunPanel::onModuleAllDirtyCleaned(CureEvent&) {
    // The button gets a lock of its own, because the panel's input comes back on well inside the 2
    // s wait.
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    later(SUCCESS_DELAY_MS, [this] {
        if (settle()) report(PANEL_SUCCESS);
    });
}

void ZL032_ears_AssemblyGunPanel::onCloseTap() {
    if (!settle()) return;
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    report(PANEL_FAIL);
}

}  // namespace tc
