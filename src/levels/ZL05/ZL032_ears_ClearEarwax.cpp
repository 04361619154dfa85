/*
 * Builds the full-screen earwax view and hands its direct children to a cure module by name
 * prefix, "dirty" for spots and "tool" for tools. A shared guide hand then shows the first move,
 * from "tool1" to "dirty1_1". The module's completion event is passed on as PANEL_SUCCESS, and
 * dispose() drops the listener and the hand.
 */
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"

#include "engine/assets/ClassSpace.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

ZL032_ears_ClearEarwax::ZL032_ears_ClearEarwax() {
    auto space = eng::ClassSpace::current();
    _background = space->create(BACKGROUND_CLASS);
    addChild(_background);
    _panel = space->create<eng::Container>(PANEL_CLASS);
    addChild(_panel);
    if (auto bg = _panel->getChildByName("bg")) LayoutUtils::adjustWidthTo(*bg, LevelSkeleton::W());
    auto tool1 = _panel->getChildByName("tool1");
    // The tool's size is corrected before it is registered with the module further down.
    if (tool1) LayoutUtils::adjustSize(*tool1);
    _panel->setX(0.5 * LevelSkeleton::W());
    _panel->setY(0.5 * LevelSkeleton::H());

    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_ClearEarwax::onModuleAllDirtyCleaned));
    auto children = _panel->children();
    for (const auto& child : children) {
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
        else if (LevelSkeleton::startsWithNoCase(child->name(), "tool"))
            _cureModule->addToolItemUI(child, ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
    }

    auto tool = _cureModule->getToolItemByName("tool1");
    auto spot = _cureModule->getCureItemByName("dirty1_1");
    if (tool && spot) {
        auto guide = ZL032_ears_PlayerGuide::instance();
        addChild(guide);
        // Both points are the items' own origins in global coordinates, so the hand does not
        // depend on where the panel has been placed.
        guide->showGuideHand(tool->ui()->localToGlobal({0, 0}), spot->ui()->localToGlobal({0, 0}));
    }
}

ZL032_ears_ClearEarwax::~ZL032_ears_ClearEarwax() = default;

void ZL032_ears_ClearEarwax::onModuleAllDirtyCleaned(CureEvent&) {
    // A listener may let go of the panel while the event is being dispatched; the pin keeps the
    // object alive until this method returns.
    auto keep = pin();
    eng::Event success(PANEL_SUCCESS);
    dispatchEvent(success);
}

void ZL032_ears_ClearEarwax::dispose() {
    if (_cureModule)
        _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_ClearEarwax::onModuleAllDirtyCleaned));
    auto guide = ZL032_ears_PlayerGuide::instance();
    // The guide is one shared instance, so it is stopped only while it still sits in this panel;
    // elsewhere it belongs to someone else.
    if (guide->parentRaw() == this) guide->stopTween();
}

}  // namespace tc
