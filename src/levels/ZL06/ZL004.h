#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "engine/time/FrameLoop.h"
#include "levels/ZL06/ZL004BonePanel.h"
#include "levels/ZL06/ZL004JuicerPanel.h"
#include "levels/common/DoctorDialog.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/PatientEyes.h"
#include "levels/common/PatientZoom.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL06: a cat with a broken leg. After the doctor's word the player works through three
// pages of four tools on a shelf at the left edge, the doctor coming back between the pages; an
// oxygen mask at the right edge can go on the cat's nose at any time. On the third page the X-ray
// opens the bone panel and the launcher opens the fruit juicer; each unlocks one more tool. The
// level is complete when every spot on the cat is clean.
class ZL004 : public LevelSkeleton {
public:
    // The level's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        CatArrives,  // the cat slides in from the right
        Page1,       // the doctor's first word, then the shelf's first four tools
        Page2,       // after four finished tools: the shelf turns, the doctor ticks the first box
        Page3,       // after eight: the X-ray (bone panel) and the launcher (juicer) come in
        Over,        // reported
    };

    static constexpr const char* MODULE_ID = "ZL004";
    static constexpr const char* BACKGROUND_MUSIC = "ZL004_sound_bg";
    static constexpr const char* BACKGROUND_CLASS = "ZL004__bg";
    static constexpr const char* CAT_CLASS = "ZL004_cat";
    static constexpr const char* TOOLS_CLASS = "ZL004_tools";
    static constexpr const char* OXYGEN_CLASS = "ZL004_oxygen";
    static constexpr const char* HOME_CLASS = "ZL004_homeBtn";
    static constexpr const char* RECORD_ICON_CLASS = "ZL004_record_icon";
    static constexpr const char* LAUNCHER = "game2";
    static constexpr const char* HOME_NAME = "homeBtn";
    static constexpr double CAT_SLIDE_SECONDS = 0.95;
    static constexpr double ADD_TOOLS_MS = 1000;
    static constexpr double TOOLS_OUT_SECONDS = 0.4;
    static constexpr double TOOLS_IN_SECONDS = 0.5;
    static constexpr double TOOLS_IN_DELAY_SECONDS = 0.2;
    static constexpr double LATER_DOCTOR_DELAY_SECONDS = 0.4;
    static constexpr double OXYGEN_GLIDE_SECONDS = 0.3;
    static constexpr double OXYGEN_STAY_SECONDS = 6;
    static constexpr double EYE_RANGE = 8;
    static constexpr double APP_WALL_SHARE = 0.8;
    // The page turns come after exactly this many finished tools.
    static constexpr int PAGE_2_AT = 4;
    static constexpr int PAGE_3_AT = 8;

    ZL004();
    ~ZL004() override;

    const eng::ContainerPtr& actorMc() const { return _actorMc; }
    const eng::ContainerPtr& toolMc() const { return _toolMc; }
    const eng::TimelineClipPtr& oxygen() const { return _oxygen; }
    const eng::Point& oxygenPoint() const { return _oxygenPoint; }
    const std::shared_ptr<DoctorDialog>& doctor() const { return _doctor; }
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<PatientEyes>& eyes() const { return _eyes; }
    const std::shared_ptr<PatientZoom>& zoom() const { return _zoom; }
    const std::shared_ptr<ZL004BonePanel>& bonePanel() const { return _bonePanel; }
    const std::shared_ptr<ZL004JuicerPanel>& juicer() const { return _juicer; }
    Step step() const { return _step; }
    int toolIntOver() const { return _toolIntOver; }
    int toolsOver() const { return _toolsOver; }
    bool toolsAdded() const { return _toolsAdded; }
    // The page of the shelf that shows (1 to 3).
    int page() const;

protected:
    void initSoundTable() override;
    void buildScene() override;
    void releaseListeners() override;

private:
    void enterStep(Step step);
    void addDirtyAndTool();
    void addNextTool();
    void addOxygen();
    void addBtn();
    void catArrived();
    void addDoctor();
    void doctorComes(double delay);
    void toolsIn();
    void addNextPanel();
    void swapPages();
    void openBonePanel();
    void closeRecordPanel();
    void setToolAvailable(const char* key, bool on);

    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);
    void ToolChange(CureEvent& e);
    void toolAllDirtyCleanedHandler(CureEvent& e);
    void addEnd(CureEvent& e);
    void onOxygenDown(eng::MouseEvent& e);
    void onOxygenMove(eng::MouseEvent& e);
    void onOxygenUp(eng::MouseEvent& e);
    void stopOxygenDrag();
    void onBoneOver(eng::Event& e);
    void onRemoveBonePanel(eng::Event& e);
    void onGame2Down(eng::MouseEvent& e);
    void onJuicerOver(eng::Event& e);

    eng::DisplayObjectPtr _levelBg;
    eng::ContainerPtr _actorMc;
    eng::ContainerPtr _toolMc;
    eng::TimelineClipPtr _oxygen;
    eng::DisplayObjectPtr _game2;
    eng::DisplayObjectPtr _homeBtn;
    eng::DisplayObjectPtr _recordIcon;
    eng::DisplayObjectPtr _appWall;
    std::shared_ptr<DoctorDialog> _doctor;
    CureModulePtr _cureModule;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<PatientZoom> _zoom;
    std::shared_ptr<ZL004BonePanel> _bonePanel;
    std::shared_ptr<ZL004JuicerPanel> _juicer;
    eng::Subscriptions _subs;
    // The mask's drag, off as soon as the drag ends.
    eng::Subscriptions _oxygenDrag;
    Step _step = Step::CatArrives;
    std::vector<std::string> _tools_1_Arr{"tool1", "tool2", "tool3", "tool4"};
    std::vector<std::string> _tools_2_Arr{"tool5", "tool6", "tool7", "tool8"};
    std::vector<std::string> _tools_3_Arr{"tool9", "tool10", "tool11", "tool12"};
    eng::Point _oxygenPoint;
    eng::Point _oxygenTarget;
    bool _oxygenDragged = false;
    int _toolIntOver = 0;
    int _toolsOver = 0;
    bool _toolsAdded = false;
    eng::FrameLoop::CallId _addToolsCall = 0;
};

}  // namespace tc
