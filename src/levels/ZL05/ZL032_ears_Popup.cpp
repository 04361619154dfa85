/*
 * Carries a pop-up from its opening to its one outcome. The constructor makes the panel art and
 * opens it at once, so a derived constructor already finds _panel filled; the outcome then goes
 * through report(), which tells listeners before it closes.
 */
#include "levels/ZL05/ZL032_ears_Popup.h"

#include "levels/ZL05/ZL032_ears_Musics.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

LevelPopupSpec earsPopupSpec(const char* popupId) {
    return {.popupId = popupId,
            .scale = ZL032_ears_Popup::POPUP_SCALE,
            .openEffect = ZL032_ears_Musics::SOUND_PANEL_OUT,
            .closeEffect = ZL032_ears_Musics::SOUND_PANEL_CLOSE,
            .removeDelayMs = 0};
}

ZL032_ears_Popup::ZL032_ears_Popup(const char* panelClass, const LevelPopupSpec& spec) : LevelPopup(spec) {
    _panel = makeArt(panelClass);
    openPopup(_panel);
}

ZL032_ears_Popup::~ZL032_ears_Popup() = default;

// The flag is set first, so a listener that asks reported() already gets true. A listener may also
// drop its link here; releaseAfterDispatch keeps the object alive for the close() that follows.
void ZL032_ears_Popup::report(const char* type) {
    _reported = true;
    eng::Event event(type);
    dispatchEvent(event);
    close();
}

// Both origins are turned into global points because the two objects may sit in different
// containers.
void ZL032_ears_Popup::showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to) {
    if (!from || !to) return;
    LevelPopup::showGuide(ZL032_ears_PlayerGuide::instance(), from->localToGlobal({0, 0}), to->localToGlobal({0, 0}));
}

void ZL032_ears_Popup::bindCloseButton() {
    _closeBtn = _panel->getChildByName("closeBtn");
    if (!_closeBtn) return;
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_Popup::onCloseClick));
}

void ZL032_ears_Popup::onCloseClick(eng::MouseEvent&) { onCloseTap(); }

}  // namespace tc
