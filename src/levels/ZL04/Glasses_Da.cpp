/*
 * Sets up a cleaning panel whose spots and tools are driven by a cure module. Children of the clip
 * whose names start with "dirty", in upper or lower case, become the items to clean; the module's
 * all-cleaned event then leads to a praise sound, the result event and a delayed close.
 */
#include "levels/ZL04/Glasses_Da.h"

#include "levels/ZL04/LevelMusics.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
// The spray (free after an advert) and the cloth.
constexpr ToolRow TOOLS[] = {
    {"tool1", ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED, nullptr, true},
    {"tool2", ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED},
};
}  // namespace

Glasses_Da::Glasses_Da() : GamePlaneBase(CLIP_CLASS, KILL) {
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &Glasses_Da::onModuleAllDirtyCleaned));
    auto children = _clip->children();
    for (const auto& child : children)
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
    if (auto tools = part<eng::Container>("tools")) addToolRows(*_cureModule, *tools, TOOLS);
}

Glasses_Da::~Glasses_Da() = default;

void Glasses_Da::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    _subs.remove(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &Glasses_Da::onModuleAllDirtyCleaned));
    LevelMusics::soundVoicePlay();
    dispatch(CHOOSE);
    // A listener to the result may already have closed the pop-up, in which case no delayed close
    // is needed.
    if (closed()) return;
    setPanelInput(false);
    later(CLOSE_DELAY_MS, [this] { close(); });
}

}  // namespace tc
