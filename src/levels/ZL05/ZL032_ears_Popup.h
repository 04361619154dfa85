#pragma once
#include <string>

#include "engine/display/MouseEvent.h"
#include "levels/kit/LevelPopup.h"

namespace tc {

// What the level's pop-ups share: the drawn panel opened as a pop-up under its id with the
// level's opening sound, one outcome ("panelSuccess" or "panelFail") per pop-up, and the one
// close with its sound, whoever closes first (the pop-up, the ear scene or the level leaving).
// The object itself draws nothing; it holds the guide hand while the hand shows.
class ZL032_ears_Popup : public LevelPopup {
public:
    static constexpr const char* PANEL_SUCCESS = "panelSuccess";
    static constexpr const char* PANEL_FAIL = "panelFail";
    static constexpr double POPUP_SCALE = 0.9;

    ~ZL032_ears_Popup() override;

    const eng::ContainerPtr& panel() const { return _panel; }
    const eng::DisplayObjectPtr& closeBtn() const { return _closeBtn; }
    std::string popupKey() const { return popupSpec().popupId; }
    bool popupOpen() const { return showing(); }
    // The outcome has been told.
    bool reported() const { return _reported; }

protected:
    ZL032_ears_Popup(const char* panelClass, const LevelPopupSpec& spec);

    // Tells the outcome and closes; the caller has won settle() first.
    void report(const char* type);
    // The level's guide hand from one object to another, held by this object.
    void showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to);

    // The close button with the button behaviour; its taps go to onCloseTap.
    void bindCloseButton();
    virtual void onCloseTap() = 0;

    eng::ContainerPtr _panel;
    eng::DisplayObjectPtr _closeBtn;

private:
    void onCloseClick(eng::MouseEvent& e);

    bool _reported = false;
};

// How a pop-up of the level shows under its id: the level's opening and closing sounds, and
// the object leaves the scene at the close.
LevelPopupSpec earsPopupSpec(const char* popupId);

}  // namespace tc
