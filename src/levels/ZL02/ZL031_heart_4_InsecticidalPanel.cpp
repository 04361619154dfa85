/*
 * Runs one opening of the pop-up, from loading its art to reporting how it ended. The sprite acts
 * as owner and event source, while the visible panel is handed to PropertyManager under a fixed
 * id. Cleaning every spot starts a delayed close that ends in OVER; the close button ends in
 * REMOVED. Both paths finish through Dispose(), which can be repeated, so an instance serves once
 * and a new opening needs a new object.
 */
#include "levels/ZL02/ZL031_heart_4_InsecticidalPanel.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/ZL031_heart_4_Musics.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/GetFreeProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

ZL031_heart_4_InsecticidalPanel::ZL031_heart_4_InsecticidalPanel() {
    auto space = eng::ClassSpace::current();
    _tool8Panel = space->create<eng::Container>(PANEL_CLASS);
    // Registering the property under POPUP_ID is what later lets closePopup() find it; the panel
    // is not added as a child of this sprite.
    PropertyManager::addProperty(_tool8Panel, std::make_shared<PopupProperty>(false, space->sound(ZL031_heart_4_Musics::SOUND_PANEL), POPUP_SCALE),
                                 POPUP_ID);
    _panelDirtys = _tool8Panel->child<eng::Container>("dirtys");
    _panelTools = _tool8Panel->child<eng::Container>("tools");
    _closeBtn = _tool8Panel->getChildByName("closeBtn");
    // The spots and the tools are required, the close button is optional: without it the pop-up
    // ends by a finished treatment or by Dispose().
    if (!_panelDirtys || !_panelTools) throw eng::GameError("art: \"" + std::string(PANEL_CLASS) + "\" lacks \"dirtys\" or \"tools\"");
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onClose));
    }

    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onModuleAllDirtyCleaned));
    auto spots = _panelDirtys->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    auto tools = _panelTools->children();
    for (const auto& tool : tools) {
        if (!LevelSkeleton::startsWithNoCase(tool->name(), "tool")) continue;
        // Exact names: a child called tool3 passes the prefix test but is registered by neither
        // branch. tool2 also gets a GetFreeProperty, provided that it is a container holding the
        // badge.
        if (tool->name() == "tool1") {
            _cureModule->addToolItemUI(tool, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
        } else if (tool->name() == "tool2") {
            _cureModule->addToolItemUI(tool, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
            if (auto c = std::dynamic_pointer_cast<eng::Container>(tool))
                if (auto badge = c->getChildByName("getfree_mc")) PropertyManager::addProperty(tool, std::make_shared<GetFreeProperty>(badge));
        }
    }
}

ZL031_heart_4_InsecticidalPanel::~ZL031_heart_4_InsecticidalPanel() = default;

// The id is shared by all openings, so finding a property is not enough. If A is still around when
// B has registered, the lookup gives B's panel, the comparison fails for A, and A leaves B's
// pop-up open.
bool ZL031_heart_4_InsecticidalPanel::popupIsMine() const {
    auto popup = PropertyManager::getProperty(POPUP_ID);
    return popup && popup->ui() == _tool8Panel;
}

void ZL031_heart_4_InsecticidalPanel::closePopup() {
    if (popupIsMine()) PropertyManager::removeProperty(POPUP_ID);
}

void ZL031_heart_4_InsecticidalPanel::onToolAllDirtyCleaned(CureEvent&) {}

void ZL031_heart_4_InsecticidalPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (_disposed || _isToolOver) return;
    // Set at once, not after the delay. A close tapped within the 800 ms cancels the pending call
    // and sends REMOVED, not OVER, but tool11 stays in the record.
    _isToolOver = true;
    _closeCall = eng::FrameLoop::instance().callLater(CLOSE_DELAY_MS, eng::guarded(this, [this] {
                                                          _closeCall = 0;
                                                          // If another pop-up holds the id by now, this one
                                                          // ends without sending OVER.
                                                          if (_disposed || !popupIsMine()) return;
                                                          PropertyManager::removeProperty(POPUP_ID);
                                                          eng::Event over(OVER);
                                                          dispatchEvent(over);
                                                          // The property is already gone and _closeCall is 0,
                                                          // so this just marks the object and takes the
                                                          // listeners off.
                                                          Dispose();
                                                      }));
}

void ZL031_heart_4_InsecticidalPanel::onClose(eng::MouseEvent&) {
    if (_disposed) return;
    // Listeners of REMOVED may drop the last reference to this pop-up, so it is held until the
    // handler returns.
    auto keep = pin();
    // Takes back the name the heart module recorded on opening, unless the treatment was finished.
    if (!_isToolOver) ZL031_heart_4_RecordToolOver::removeToolName("tool11");
    closePopup();
    // Dispose first: a listener that leaves the level must find this pop-up already quiet.
    Dispose();
    eng::Event removed(REMOVED);
    dispatchEvent(removed);
}

// The flag goes up first, so nested or repeated calls return at once. closePopup() checks
// ownership, which makes it harmless after the pop-up has been removed.
void ZL031_heart_4_InsecticidalPanel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_closeCall) eng::FrameLoop::instance().cancelCall(_closeCall);
    _closeCall = 0;
    if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onClose));
    _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onToolAllDirtyCleaned));
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED,
                                     eng::on(this, &ZL031_heart_4_InsecticidalPanel::onModuleAllDirtyCleaned));
    closePopup();
}

}  // namespace tc
