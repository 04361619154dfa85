#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/ZL01/ZL029BabyMc_Copy030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/PatientEyes.h"
#include "levels/common/PatientZoom.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL01: a patient treated with three tools of a strip and a detector that slides in after
// them; the detector opens the baby panel, and the level is complete once the baby panel and its
// pop-up are done.
class ZL029_copy30 : public LevelSkeleton {
public:
    // The level's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        Patient,    // the strip's three tools, the guide from "tool1"
        Detector,   // the detector slides in and cleans its spot
        PanelIn,    // the baby panel slides in over the scene
        Panel,      // the baby panel in place
        PanelAway,  // the baby panel closed and kept beside the stage; the detector brings it back
        Leaving,    // the baby panel done and sliding out for good
        Ending,     // the patient well again; the completion after its delay
        Over,       // reported
    };

    static constexpr const char* MODULE_ID = "ZL029";
    static constexpr const char* BACKGROUND_MUSIC = "ZL029_sound_bg_copy30";
    static constexpr const char* BACKGROUND_CLASS = "ZL029_bg_30";
    static constexpr const char* PATIENT_CLASS = "ZL029_RoleMc_copy30";
    static constexpr const char* STRIP_CLASS = "ZL029_tool_copy30";
    static constexpr const char* DETECTOR_CLASS = "ZL029_oxygen_copy30";
    static constexpr const char* BUTTON_BAR_CLASS = "ZL029_AssetsBtn_copy30";
    // Given to the detector at creation. The strip uses the keys tool1 to tool3, so the detector
    // continues their numbering in the same cure module.
    static constexpr const char* DETECTOR_NAME = "tool4";
    // Used for the panel's way in and for both of its ways out.
    static constexpr double PANEL_SLIDE_SECONDS = 0.5;
    static constexpr double DETECTOR_SLIDE_SECONDS = 0.5;
    // In milliseconds, unlike the two slide times above, which are in seconds.
    static constexpr double COMPLETE_DELAY_MS = 1000;
    // The part of the home button's width that the app wall icon takes, before rounding.
    static constexpr double APP_WALL_SHARE = 0.8;

    ZL029_copy30();
    ~ZL029_copy30() override;

    const eng::ContainerPtr& patient() const { return _patient; }
    const eng::ContainerPtr& strip() const { return _strip; }
    const eng::ContainerPtr& detector() const { return _detector; }
    const std::shared_ptr<ZL029BabyMc_Copy030>& babyPanel() const { return _babyPanel; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<PatientZoom>& zoom() const { return _zoom; }
    const std::shared_ptr<PatientEyes>& eyes() const { return _eyes; }
    double detectorTarget() const { return _detectorTarget; }
    Step step() const { return _step; }
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const eng::DisplayObjectPtr& eggButton() const { return _eggBtn; }

protected:
    void initSoundTable() override;
    void buildScene() override;
    void releaseListeners() override;

private:
    void enterStep(Step step);
    void liftSpot(const std::string& name);
    void buildButtonBar();
    void buildTreatment();
    void showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to);
    void placeCountdown();
    void slideDetectorIn();
    void bringPanel();
    void slidePanelAway();
    void panelLeaves();
    void wellAgain();
    void complete();

    void onHomeClick(eng::MouseEvent& e);
    void onEggClick(eng::MouseEvent& e);
    void onLevelTimerOver(eng::Event& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void detectorArrived();
    void panelArrived();
    void onClosePanel(eng::Event& e);
    void onXY001Game(eng::Event& e);
    void onXY002Game(eng::Event& e);
    void onMiniGameResult(bool won, bool firstGate);
    void onGameOver(eng::Event& e);

    eng::DisplayObjectPtr _background;
    eng::ContainerPtr _patient;
    eng::ContainerPtr _strip;
    eng::ContainerPtr _detector;
    eng::ContainerPtr _buttonBar;
    eng::DisplayObjectPtr _homeBtn;
    eng::DisplayObjectPtr _eggBtn;
    eng::DisplayObjectPtr _appWall;
    eng::DisplayObjectPtr _dirty1;
    eng::DisplayObjectPtr _dirty4;
    CureModulePtr _cureModule;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<PatientZoom> _zoom;
    std::shared_ptr<ZL029BabyMc_Copy030> _babyPanel;
    eng::Subscriptions _subs;
    double _detectorTarget = 0;
    Step _step = Step::Patient;
};

}  // namespace tc
