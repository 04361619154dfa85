/*
 * Pairs draggable parts with invisible places through a cure module of its own. The constructor
 * registers the children of "dirtys" as spots and those of "tools" as tools, and from then on the
 * module's events drive the panel. A finished tool makes its place bounce into view, while the
 * finished module starts the delayed success. Success and closing both report first and then close
 * the pop-up.
 */
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"

#include "engine/anim/TweenManager.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

ZL032_ears_AssemblyGunPanel::ZL032_ears_AssemblyGunPanel() : ZL032_ears_Popup(PANEL_CLASS, POPUP_KEY) {
    bindCloseButton();
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onModuleAllDirtyCleaned));
    if (auto places = _panel->child<eng::Container>("dirtys")) {
        auto children = places->children();
        for (const auto& place : children) {
            if (!LevelSkeleton::startsWithNoCase(place->name(), "dirty")) continue;
            // The place is hidden by alpha rather than by visibility, because the rise tween in
            // onToolAllDirtyCleaned brings it back by animating alpha to 1.
            _cureModule->addCureItemUI(place, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
            place->setAlpha(0);
        }
    }
    if (auto parts = _panel->child<eng::Container>("tools")) {
        auto children = parts->children();
        for (const auto& part : children) {
            if (!LevelSkeleton::startsWithNoCase(part->name(), "tool")) continue;
            // The badge is optional: a "tool2" that is no container, or has no "getfree_mc" child,
            // still becomes an ordinary tool below.
            if (part->name() == "tool2")
                if (auto c = std::dynamic_pointer_cast<eng::Container>(part))
                    if (auto badge = c->getChildByName("getfree_mc")) PropertyManager::addProperty(part, std::make_shared<GetFreeProperty>(badge));
            _cureModule->addToolItemUI(part, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
        }
    }
}

ZL032_ears_AssemblyGunPanel::~ZL032_ears_AssemblyGunPanel() = default;

void ZL032_ears_AssemblyGunPanel::onToolAllDirtyCleaned(CureEvent& e) {
    if (!e.cureItem()) return;
    auto place = e.cureItem()->ui();
    // Input stays off through both tweens, 0.8 seconds together, so no other part can be moved
    // while a place is still bouncing.
    _panel->setInputEnabled(false);
    // The resting y is read before any movement, as the second tween has to return to it: a place
    // at 200 with height 60 rises to 170 and settles at 200.
    double y = place->y();
    auto& tweens = eng::TweenManager::instance();
    eng::TweenOptions rise;
    rise.onComplete = eng::guarded(this, [this, place, y] {
        eng::TweenOptions settle;
        settle.ease = eng::Ease::backInOut;
        settle.onComplete = eng::guarded(this, [this] { _panel->setInputEnabled(true); });
        eng::TweenManager::instance().to(place, RISE_SECONDS, {{"y", y}}, settle);
    });
    tweens.to(place, RISE_SECONDS, {{"y", y - place->height() / 2}, {"alpha", 1}}, rise);
}

void ZL032_ears_AssemblyGunPanel::onModuleAllDirtyCleaned(CureEvent&) {
    // Without this a tap on the close button during the 2000 ms wait would report a failure for a
    // finished panel.
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    later(SUCCESS_DELAY_MS, [this] {
        report(PANEL_SUCCESS);
        closePopup();
    });
}

void ZL032_ears_AssemblyGunPanel::onCloseTap() {
    if (reported()) return;
    if (_closeBtn) _closeBtn->setInputEnabled(false);
    report(PANEL_FAIL);
    closePopup();
}

void ZL032_ears_AssemblyGunPanel::dispose() {
    if (_cureModule) {
        _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onToolAllDirtyCleaned));
        _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_AssemblyGunPanel::onModuleAllDirtyCleaned));
    }
    ZL032_ears_Popup::dispose();
}

}  // namespace tc
