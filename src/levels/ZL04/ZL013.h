/*
 * Declares the eye level as a LevelSkeleton that fills in three hooks: sounds, scene and release.
 * buildScene creates the parts and wires their events to the private handlers, which meet in tick
 * and addEnd. The public getters return references to the level's own pointers, so a caller sees
 * null for a part that is not built yet or that the art lacks, and sees the pop-up and camera
 * pointers change during play.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/ZL04/CameraScreen.h"
#include "levels/ZL04/GamePlaneBase.h"
#include "levels/ZL04/VisionChartGame.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/PatientEyes.h"
#include "levels/common/PatientZoom.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL04, the eye level: one scene for the whole play. Eleven tools on a four-page strip
// treat a boy's eyes; five of them open a pop-up and one starts the vision-chart game. The level
// is complete once its eleven records are ticked and a photo has been taken.
class ZL013 : public LevelSkeleton {
public:
    static constexpr const char* MODULE_ID = "ZL013";
    static constexpr const char* BACKGROUND_MUSIC = "ZL013_sound_bg";
    static constexpr const char* BACKGROUND_CLASS = "ZL013_BG";
    static constexpr const char* PATIENT_CLASS = "ZL013_Ren";
    static constexpr const char* STRIP_CLASS = "ZL013_tool";
    static constexpr const char* HOME_BAR_CLASS = "ZL013_HomeAssest";
    static constexpr const char* RECORD_PANEL_CLASS = "ZL013_record_Panel";
    static constexpr const char* POPUP_SOUND_CLASS = "ZL013_somthing_enter_fx";
    // The key under which the record pop-up is added and removed; both sides must use the same
    // one.
    static constexpr const char* RECORD_POPUP_ID = "IconPlane";
    static constexpr double RECORD_POPUP_SCALE = 0.75;
    // The patient's height as a share of the stage's: 720 on a stage 800 high, before
    // fitPatientAcross makes him smaller where needed.
    static constexpr double PATIENT_SHARE = 0.9;
    // Sets both the strip's width and the length of one slide, so the two stay in step.
    static constexpr int PAGES = 4;
    // The clips are numbered from 1, "record_1" to "record_11", and completion asks for each of
    // them.
    static constexpr int RECORDS = 11;
    static constexpr double PAGE_SECONDS = 0.5;

    // The number of the last choice in the lens-colour or spectacle-frame pop-up.
    static inline int XuanNum = 0;

    ZL013();
    ~ZL013() override;

    const eng::ContainerPtr& patient() const { return _patient; }
    const eng::ContainerPtr& strip() const { return _strip; }
    const eng::ContainerPtr& tools() const { return _tools; }
    const eng::ContainerPtr& homeBar() const { return _homeBar; }
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const eng::DisplayObjectPtr& photoButton() const { return _photoBtn; }
    const eng::DisplayObjectPtr& leftButton() const { return _leftBtn; }
    const eng::DisplayObjectPtr& rightButton() const { return _rightBtn; }
    const eng::ContainerPtr& IconPlane() const { return _recordPanel; }
    // The pop-up opened last, which may already have given its result; null before the first one.
    const std::shared_ptr<GamePlaneBase>& game_plane() const { return _gamePlane; }
    const std::shared_ptr<CameraScreen>& cameraScreen() const { return _camera; }
    const std::shared_ptr<VisionChartGame>& visionChart() const { return _vision; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<PatientEyes>& eyes() const { return _eyes; }
    const std::shared_ptr<PatientZoom>& zoom() const { return _zoom; }
    // Turns true when addEnd next runs with all records ticked, not at the moment of the last
    // tick.
    bool levelfrst() const { return _levelfrst; }
    bool levelTwo() const { return _levelTwo; }
    // True when the record clip of that number shows its tick.
    bool ticked(int record) const;

protected:
    void initSoundTable() override;
    void buildScene() override;
    // Takes off the listeners and closes the pop-up in use; it has to cope with parts that were
    // never made.
    void releaseListeners() override;

private:
    void buildHomeBar();
    // Changes only his scale, so it belongs before his position is worked out.
    void fitPatientAcross();
    // Changes only his y, and needs the strip's final place.
    void liftSpotsAboveStrip();
    void buildTreatment();
    void setFace(int frame);
    void tick(const std::string& recordName);
    void openPlane(const std::shared_ptr<GamePlaneBase>& plane, double scale);
    void sparkle(const std::string& patientPart);
    // Reports completion when both flags are set; with one missing it does nothing, so it may be
    // called freely.
    void addEnd();
    void LookIconPlane();

    void onHomeClick(eng::MouseEvent& e);
    void onHomeAfterCompletion(eng::MouseEvent& e);
    void onRecordIconClick(eng::MouseEvent& e);
    void onRecordCloseClick(eng::MouseEvent& e);
    void onleftRightBtn(eng::MouseEvent& e);
    void TweenToolsStop();
    void onPhotoClick(eng::MouseEvent& e);
    void onCameraClose(eng::Event& e);
    void toolAllDirtyCleanedHandler(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onPlaneEvent(eng::Event& e);

    // Null when the art has no backdrop.
    eng::DisplayObjectPtr _background;
    eng::ContainerPtr _patient;
    eng::ContainerPtr _strip;
    eng::ContainerPtr _tools;
    eng::DisplayObjectPtr _leftBtn, _rightBtn;
    eng::ContainerPtr _homeBar;
    eng::DisplayObjectPtr _homeBtn, _recordIcon, _appWall, _photoBtn;
    eng::ContainerPtr _recordPanel;
    eng::DisplayObjectPtr _recordClose;
    std::shared_ptr<eng::TimelineClip> _brow, _mouth;
    CureModulePtr _cureModule;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<PatientZoom> _zoom;
    // Kept after its result, until another pop-up replaces it.
    std::shared_ptr<GamePlaneBase> _gamePlane;
    // Set from the photo click to the camera's close, and null otherwise, which is how a second
    // click is turned away.
    std::shared_ptr<CameraScreen> _camera;
    std::shared_ptr<VisionChartGame> _vision;
    // Listeners that last as long as the level, apart from the pop-up's.
    eng::Subscriptions _subs;
    // The pop-up in use's events, taken off at its first word or when another replaces it.
    eng::Subscriptions _planeSubs;
    // The records' half of completion.
    bool _levelfrst = false;
    // The photo's half, set when the camera screen closes.
    bool _levelTwo = false;
};

}  // namespace tc
