/*
 * Builds a full-screen panel around its own cure module and ends it on the module's all-clean
 * event. The constructor does the whole setup, down to the hint for the first drag; the one
 * handler then reports success and closes.
 */
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"

#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec SLIDE{.removeDelayMs = 0};
constexpr int HIDE = ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED;
constexpr ToolRow TOOLS[] = {{"tool1", HIDE}, {"tool2", HIDE}};
}  // namespace

ZL032_ears_ClearEarwax::ZL032_ears_ClearEarwax() : LevelPopup(SLIDE) {
    _background = makeArt<eng::DisplayObject>(BACKGROUND_CLASS);
    addChild(_background);
    _panel = makeArt(PANEL_CLASS);
    addChild(_panel);
    openPopup(_panel);
    if (auto bg = _panel->getChildByName("bg")) LayoutUtils::adjustWidthTo(*bg, LevelSkeleton::W());
    auto tool1 = _panel->getChildByName("tool1");
    if (tool1) LayoutUtils::adjustSize(*tool1);
    _panel->setX(0.5 * LevelSkeleton::W());
    _panel->setY(0.5 * LevelSkeleton::H());

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL032_ears_ClearEarwax::onModuleAllDirtyCleaned));
    // Spots are found by name prefix in either case, so a new one in the art needs no table entry.
    auto children = _panel->children();
    for (const auto& child : children)
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
    addToolRows(*_cureModule, *_panel, TOOLS);

    // The hint comes last because it needs the module's items and the panel's final position:
    // localToGlobal reads where things stand now. If either item is absent there is no hint.
    auto tool = _cureModule->getToolItemByName("tool1");
    auto spot = _cureModule->getCureItemByName("dirty1_1");
    if (tool && spot) showGuide(ZL032_ears_PlayerGuide::instance(), tool->ui()->localToGlobal({0, 0}), spot->ui()->localToGlobal({0, 0}));
}

ZL032_ears_ClearEarwax::~ZL032_ears_ClearEarwax() = default;

void ZL032_ears_ClearEarwax::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    eng::Event success(PANEL_SUCCESS);
    // Listeners run inside this dispatch and may drop the panel, so they must keep it alive until
    // close() has returned.
    dispatchEvent(success);
    close();
}

}  // namespace tc
