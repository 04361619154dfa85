#pragma once
#include <functional>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "levels/ZL05/ZL032_ears_Timers.h"

namespace tc {

// What the level's pop-ups share: the drawn panel opened as a pop-up under its id with the
// level's opening sound, one report ("panelSuccess" or "panelFail") per pop-up, the closing with
// its sound, and the one-shot timers that die with the pop-up object. The object itself draws
// nothing; it holds the guide hand while the hand shows.
class ZL032_ears_Popup : public eng::Sprite {
public:
    static constexpr const char* PANEL_SUCCESS = "panelSuccess";
    static constexpr const char* PANEL_FAIL = "panelFail";
    static constexpr double POPUP_SCALE = 0.9;

    ~ZL032_ears_Popup() override;

    const eng::ContainerPtr& panel() const { return _panel; }
    const eng::DisplayObjectPtr& closeBtn() const { return _closeBtn; }
    const std::string& popupKey() const { return _key; }
    bool popupOpen() const;
    bool reported() const { return _reported; }

    // Ends the pop-up's timers and guide hand, and closes it without a sound (the level is
    // leaving). Called by a listener while its report is being sent, it leaves the pop-up open
    // for the close, with its sound, that follows the report.
    virtual void dispose();

protected:
    ZL032_ears_Popup(const char* panelClass, std::string key);

    // Sends one of the two reports; later calls send nothing.
    void report(const char* type);
    // Removes the pop-up (its closing animation) and plays the closing sound, if it is open.
    void closePopup();
    // A timer of this pop-up: cancelled by dispose, never run after the object has gone.
    void later(double ms, std::function<void()> fn);
    void cancelTimers();
    // The guide hand from one object to another, held by this object.
    void showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to);
    void stopGuide();

    // The close button with the button behaviour; its taps go to onCloseTap.
    void bindCloseButton();
    virtual void onCloseTap() = 0;

    eng::ContainerPtr _panel;
    eng::DisplayObjectPtr _closeBtn;

private:
    void onCloseClick(eng::MouseEvent& e);

    std::string _key;
    bool _reported = false;
    bool _reporting = false;
    ZL032_ears_Timers _timers;
};

}  // namespace tc
