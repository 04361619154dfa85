#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/ZL03/ZL030Copy31AirwayPanel.h"
#include "levels/ZL03/ZL030Copy31LungPanel.h"
#include "levels/ZL03/ZL030Copy31WithPanel.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/common/DoctorDialog.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/PatientEyes.h"
#include "levels/common/PatientZoom.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL03 (lungs and airway): a doctor brings the tools on; one of three alternatives cools
// the patient's forehead, then "tool2" to "tool6" one at a time, with the airway close-up after
// the torch; then the lung panel and the clearing panel slide in, and the doctor comes back to
// close the level.
class ZL030Copy31 : public LevelSkeleton {
public:
    // The level's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        Doctor,    // the doctor's word; the strip waits below the stage
        Forehead,  // the strip rises with the three alternatives; one cools the forehead
        Tools,     // "tool2" to "tool6" one at a time, the airway close-up after the torch
        Lungs,     // the lung panel and its giblets pop-up
        Clearing,  // the clearing panel and its monster pop-up
        Closing,   // the clearing panel leaves and the doctor comes back
        Over,      // reported
    };

    static constexpr const char* MODULE_ID = "ZL030";
    static constexpr const char* BACKGROUND_MUSIC = "ZL030Copy31_sound_bg";
    static constexpr const char* BACKGROUND_CLASS = "ZL030_bg_Copy31Assets";
    static constexpr const char* PATIENT_CLASS = "ZL030_RoleMc_Copy31Assets";
    static constexpr const char* BUTTON_BAR_CLASS = "ZL030_AssetsBtn_Copy31Assets";
    static constexpr const char* RECORD_ICON_CLASS = "ZL030_recordIcon_Copy31Assets";
    static constexpr const char* RECORD_PANEL_CLASS = "ZL030_recordPanel_Copy31Assets";
    static constexpr const char* STRIP_CLASS = "ZL030_tool_Copy31Assets";
    static constexpr const char* RECORD_POPUP_ID = "recordPanel";
    static constexpr double RECORD_POPUP_SCALE = 0.7;
    // A share of H(), the patient's height whatever size the art has.
    static constexpr double PATIENT_HEIGHT_SHARE = 0.9;
    // A share of the home button's width, taken after that button has been adjusted to the screen.
    static constexpr double APP_WALL_SHARE = 0.8;
    // Runs from the doctor's return to complete(), in milliseconds, unlike the tween times, which
    // are in seconds.
    static constexpr double COMPLETE_DELAY_MS = 500;
    static constexpr int ELSE_TOOL_TOTAL_NUM = 4;

    ZL030Copy31();
    ~ZL030Copy31() override;

    const eng::ContainerPtr& patient() const { return _patient; }
    const eng::ContainerPtr& strip() const { return _strip; }
    const eng::ContainerPtr& doctor() const { return _doctor->clip(); }
    const std::shared_ptr<DoctorDialog>& doctorDialog() const { return _doctor; }
    const eng::ContainerPtr& recordPanel() const { return _recordPanel; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::ContainerPtr& buttonBar() const { return _buttonBar; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<PatientEyes>& eyes() const { return _eyes; }
    const std::shared_ptr<PatientZoom>& zoom() const { return _zoom; }
    const std::shared_ptr<zl03::ElseTools>& alternatives() const { return _else; }
    const std::shared_ptr<ZL030Copy31AirwayPanel>& airwayPanel() const { return _airway; }
    const std::shared_ptr<ZL030Copy31LungPanel>& lungPanel() const { return _lung; }
    const std::shared_ptr<ZL030Copy31WithPanel>& withPanel() const { return _with; }
    Step step() const { return _step; }
    int toolLink() const { return _toolLink; }
    bool ticked(int record) const;

protected:
    void initSoundTable() override;
    void buildScene() override;
    void releaseListeners() override;

private:
    void buildButtonBar();
    void buildRecords();
    void buildTreatment();
    void tick(int record);
    eng::TimelineClipPtr tool(int n) const;

    void enterStep(Step step);
    void meetTheDoctor();
    void doctorOut();
    void stripUp();
    void onElsePress(eng::TimelineClip& tool);
    void onElseFrame(eng::TimelineClip& tool);
    void onElseRelease(eng::TimelineClip& tool);
    void firstSpotDone();
    void nextTool();

    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void artFailed();
    void onDirtyCatched(CureEvent& e);

    void openAirway();
    void onAirwayGameOver(eng::Event& e);
    void onAirwayClose(eng::Event& e);
    void airwayOut(bool closed);
    void openLungs();
    void lungArrived();
    void onLungClose(eng::Event& e);
    void openClearing();
    void withArrived();
    void onXY001Game(eng::Event& e);
    void onXY002Game(eng::Event& e);
    void onWithClose(eng::Event& e);
    void closeClearing();
    void withLeft();
    void complete();

    eng::DisplayObjectPtr _background;
    eng::ContainerPtr _patient;
    eng::ContainerPtr _buttonBar;
    eng::DisplayObjectPtr _homeBtn;
    eng::DisplayObjectPtr _appWall;
    eng::DisplayObjectPtr _recordIcon;
    eng::ContainerPtr _recordPanel;
    std::shared_ptr<LevelPopup> _records;
    eng::DisplayObjectPtr _recordClose;
    eng::ContainerPtr _strip;
    eng::DisplayObjectPtr _toolBar;
    std::shared_ptr<DoctorDialog> _doctor;
    eng::TimelineClipPtr _dirty1;
    CureModulePtr _cureModule;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<PatientZoom> _zoom;
    std::shared_ptr<zl03::ElseTools> _else;
    std::shared_ptr<zl03::OneToolStrip> _changer;
    std::shared_ptr<zl03::LastFrameWatch> _firstSpot = std::make_shared<zl03::LastFrameWatch>();
    std::shared_ptr<ZL030Copy31AirwayPanel> _airway;
    std::shared_ptr<ZL030Copy31LungPanel> _lung;
    std::shared_ptr<ZL030Copy31WithPanel> _with;
    eng::Subscriptions _subs;
    Step _step = Step::Doctor;
    int _toolNum = 1;
    int _toolLink = 0;
    bool _releaseSound = false;
};

}  // namespace tc
