#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/ZL05/ZL032_ears_EarsModular.h"
#include "levels/common/DoctorDialog.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/PagedToolStrip.h"
#include "levels/common/PatientEyes.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL05, the ears: the body scene. The patient slides in, the doctor gives the intro, the
// tray with the towel rises; when the towel has done the body's spots the ear scene slides in
// over the body, and when the ear scene reports that it is over the level completes.
class ZL032_ears : public LevelSkeleton {
public:
    // The level's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        Intro,     // the patient slides in and the doctor speaks; the tray rises once the doctor has gone
        Towel,     // the towel on the body's spots
        EarScene,  // the ear scene slides in over the body and is played through
        Applause,  // the ear scene slides away from the smiling patient, who is applauded
        Over,      // reported
    };

    static constexpr const char* MODULE_ID = "ZL032_ears_1";
    static constexpr const char* BACKGROUND_MUSIC = "ZL032_ears_sound_bg";
    // The ear scene slides in after as long a wait as its slide, and out the same way.
    static constexpr double EARS_IN_SECONDS = 0.3;
    static constexpr double EARS_OUT_SECONDS = 0.5;
    // The applause plays this long before the level completes.
    static constexpr double COMPLETE_DELAY_MS = 500;

    ZL032_ears();
    ~ZL032_ears() override;

    const std::shared_ptr<eng::TimelineClip>& body() const { return _body; }
    const eng::ContainerPtr& tray() const { return _tray; }
    const std::shared_ptr<PagedToolStrip>& trayStrip() const { return _trayStrip; }
    const std::shared_ptr<DoctorDialog>& doctorDialog() const { return _doctor; }
    const eng::ContainerPtr& doctor() const;
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<PatientEyes>& eyes() const { return _eyes; }
    // The ear scene while it is up.
    const std::shared_ptr<ZL032_ears_EarsModular>& earsModular() const { return _ears; }
    Step step() const { return _step; }

protected:
    void initSoundTable() override;
    void buildScene() override;
    void releaseListeners() override;

private:
    void enterStep(Step step);
    void buildBody();
    void buildTray();
    void buildHomeButton();
    void buildDoctor();
    void buildTreatment();

    void okPressed();
    void doctorLeft();
    void trayUp();
    void openEarScene();
    void earsOut();
    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);
    void onToolStatusChange(CureEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void earsArrived();
    void onEarsModularOver(eng::Event& e);
    void onEarsModularHome(eng::Event& e);
    void earsLeft();
    void complete();
    void movePlate(bool up);

    eng::DisplayObjectPtr _background;
    std::shared_ptr<eng::TimelineClip> _body;
    eng::ContainerPtr _tray;
    std::shared_ptr<PagedToolStrip> _trayStrip;
    eng::DisplayObjectPtr _recordIcon;
    eng::DisplayObjectPtr _appWall;
    eng::DisplayObjectPtr _homeBtn;
    std::shared_ptr<DoctorDialog> _doctor;
    CureModulePtr _cureModule;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<ZL032_ears_EarsModular> _ears;
    eng::Subscriptions _subs;
    Step _step = Step::Intro;
};

}  // namespace tc
