/*
 * Hands the panel's dirty spots and two tools to a CureModule, then waits for the module to say
 * that all is clean. That event leads to a voice, the CHOOSE report and a delayed close(), while
 * the close button reports KILL through the base class.
 */
#include "levels/ZL04/Glasses_Da.h"

#include "levels/common/LevelMusics.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/CureName.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

Glasses_Da::Glasses_Da() : GamePlaneBase(CLIP_CLASS, KILL) {
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &Glasses_Da::onModuleAllDirtyCleaned));
    auto children = _clip->children();
    for (const auto& child : children)
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
    auto tools = part<eng::Container>("tools");
    if (!tools) return;
    auto candidates = tools->children();
    for (const auto& tool : candidates) {
        if (!LevelSkeleton::startsWithNoCase(tool->name(), "tool")) continue;
        // The parsed key decides, not the raw name: children that start with "tool" but give
        // neither "tool1" nor "tool2" are left out of the module.
        std::string key = CureName::parse(tool->name()).key;
        if (key != "tool1" && key != "tool2") continue;
        if (key == "tool1")
            if (auto c = std::dynamic_pointer_cast<eng::Container>(tool))
                if (auto badge = c->getChildByName("getfree_mc")) PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
        _cureModule->addToolItemUI(tool, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
    }
}

Glasses_Da::~Glasses_Da() = default;

void Glasses_Da::release() {
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &Glasses_Da::onModuleAllDirtyCleaned));
}

void Glasses_Da::onModuleAllDirtyCleaned(CureEvent&) {
    if (closed()) return;
    auto keep = pin();
    // Taken off before the report, so a second clean event cannot report twice; close() calls
    // release() again later.
    release();
    LevelMusics::soundVoicePlay();
    dispatch(CHOOSE);
    // A listener of CHOOSE may have disposed of the pop-up, and then there is nothing left to
    // delay.
    if (closed()) return;
    setPanelInput(false);
    later(CLOSE_DELAY_MS, [this] { close(); });
}

}  // namespace tc
