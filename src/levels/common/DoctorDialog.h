#pragma once
#include "engine/events/Subscriptions.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/display/Container.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// How a level uses it: make the doctor with DoctorDialog::make(doctor_variants::ZLxx), add
// clip() to the scene above everything, then call appear({...}, onOk, onOut) for each
// appearance; onOk runs at the OK press (after the variant's sound), onOut when the doctor has
// left. ZL03's closing uses comeBack(). The level calls release() in its teardown.

// One row of the doctor family: the level's doctor symbol, where it rests, what OK plays and how
// it leaves.
struct DoctorVariant {
    const char* doctorClass;
    // The doctor rests at y = H - restShare * its height (0: standing on the bottom edge).
    double restShare;
    // Sound-effect id played at OK (and again once the doctor is out, for soundAgainWhenOut).
    const char* okSound;
    // true: the slide out takes a back ease in and out; false: the default ease.
    bool backEaseOut;
    bool soundAgainWhenOut;
    // The doctor is hidden once it is out (and shown again by comeBack).
    bool hideWhenOut;
    // The level turns its home button and record icon off from OK until its tools are up.
    bool buttonsOffUntilToolsUp;
};

namespace doctor_variants {
inline constexpr DoctorVariant ZL02{.doctorClass = "ZL031_heart_4_doctor", .restShare = 0, .okSound = "ZL031_heart_4_sound_readygo",
                                    .backEaseOut = true, .soundAgainWhenOut = false, .hideWhenOut = false, .buttonsOffUntilToolsUp = true};
inline constexpr DoctorVariant ZL03{.doctorClass = "ZL030_doctor_Copy31Assets", .restShare = 0.7, .okSound = "ZL030_somthing_enter_fx",
                                    .backEaseOut = false, .soundAgainWhenOut = true, .hideWhenOut = true, .buttonsOffUntilToolsUp = false};
inline constexpr DoctorVariant ZL05{.doctorClass = "ZL032_ears_mc_doctor", .restShare = 0, .okSound = "ZL032_ears_sound_readygo",
                                    .backEaseOut = true, .soundAgainWhenOut = false, .hideWhenOut = false, .buttonsOffUntilToolsUp = true};
inline constexpr DoctorVariant ZL06{.doctorClass = "ZL004_doctor", .restShare = 0, .okSound = "ZL004_sound_panel",
                                    .backEaseOut = true, .soundAgainWhenOut = true, .hideWhenOut = false, .buttonsOffUntilToolsUp = false};
}  // namespace doctor_variants

// The doctor who slides in from the left edge, speaks in its speech box "dialogBox" (sentence
// clip "juMc") and waits for its "okBtn"; OK answers one press per appearance.
class DoctorDialog : public eng::Object {
public:
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double IN_DELAY_SECONDS = 0.3;
    static constexpr double OUT_DELAY_SECONDS = 0.4;
    static constexpr const char* DIALOG_BOX = "dialogBox";
    static constexpr const char* OK_BUTTON = "okBtn";
    static constexpr const char* SENTENCE = "juMc";

    struct Appearance {
        double inDelay = IN_DELAY_SECONDS;
        // Frame of "juMc" shown on arrival; 0 keeps it as drawn.
        int sentence = 0;
        // A tick clip of the doctor played from frame 2 on arrival ("checkMc1"); null: none.
        const char* tickClip = nullptr;
        // Sound-effect id at OK instead of the variant's; null: the variant's.
        const char* okSound = nullptr;
    };

    // Makes the variant's doctor from the current class space and places it off the left edge
    // (aspect-corrected, speech box hidden, OK with the button behaviour). Throws GameError
    // when the art lacks the doctor or its speech box.
    static std::shared_ptr<DoctorDialog> make(const DoctorVariant& variant);
    DoctorDialog(const DoctorVariant& variant, eng::ContainerPtr doctor);
    ~DoctorDialog() override;

    const DoctorVariant& variant() const { return _variant; }
    const eng::ContainerPtr& clip() const { return _doctor; }
    const eng::ContainerPtr& dialogBox() const { return _dialogBox; }
    const eng::DisplayObjectPtr& okBtn() const { return _okBtn; }
    std::shared_ptr<eng::TimelineClip> juMc() const;
    double restY() const;
    double outX() const;
    bool waitingForOk() const { return _waiting; }

    // Slides in, shows the speech box, waits for OK; OK plays the sound, calls onOk, slides the
    // doctor out and calls onOut once it is out.
    void appear(const Appearance& a, std::function<void()> onOk, std::function<void()> onOut);
    // The closing without OK: the doctor is shown again, still off the edge, with its speech box
    // on the sentence frame (0 keeps it); OK is visible but dead.
    void showAgain(int sentence);
    // showAgain, then the slide in without delay; onArrived when it is in.
    void comeBack(int sentence, std::function<void()> onArrived);
    // Stops the slides and takes OK's handler off.
    void release();

private:
    void slide(double toX, double delay, eng::EaseFn ease, std::function<void()> done);
    void onOk(eng::MouseEvent& e);

    const DoctorVariant& _variant;
    eng::ContainerPtr _doctor;
    eng::ContainerPtr _dialogBox;
    eng::DisplayObjectPtr _okBtn;
    bool _waiting = false;
    const char* _okSound = nullptr;
    std::function<void()> _onOk, _onOut;
    // The OK button's tap while the doctor waits for it.
    eng::Subscriptions _subs;
};

}  // namespace tc
