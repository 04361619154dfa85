/*
 * Builds a small treatment from an art clip and reports when it is done. The constructor hands the
 * clip's spots and tools to the cure module, whose final event is passed on as SM_GAME_OVER.
 */
#include "levels/ZL01/BabyList_1_Copy030.h"

#include "engine/assets/ClassSpace.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

BabyList_1_Copy030::BabyList_1_Copy030() {
    _clip = eng::ClassSpace::current()->create<eng::Container>(CLIP_CLASS);
    addChild(_clip);
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &BabyList_1_Copy030::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &BabyList_1_Copy030::onModuleAllDirtyCleaned));
    auto children = _clip->children();
    for (const auto& child : children)
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
    // A tool absent from the clip is skipped.
    for (const char* name : {"tool1", "tool2"})
        if (auto tool = _clip->getChildByName(name)) _cureModule->addToolItemUI(tool, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
}

BabyList_1_Copy030::~BabyList_1_Copy030() = default;

void BabyList_1_Copy030::onToolAllDirtyCleaned(CureEvent&) {}

void BabyList_1_Copy030::onModuleAllDirtyCleaned(CureEvent&) {
    // A listener may drop the last owner during the dispatch, so the object keeps itself alive
    // until it returns.
    auto keep = pin();
    dispatch(SM_GAME_OVER);
}

}  // namespace tc
