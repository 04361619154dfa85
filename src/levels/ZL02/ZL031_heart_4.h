#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "engine/time/FrameLoop.h"
#include "levels/ZL02/ZL031_heart_4_HeartModule.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/common/DoctorDialog.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/common/ManualTool.h"
#include "levels/common/PagedToolStrip.h"
#include "levels/common/PatientEyes.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL02, the heart: a patient on a bed treated with six tools of a paged strip (the first a
// manual tool, the third unlocked by a connection pop-up) while a pacemaker jolts it three
// times; then the heart close-up, and the doctor closes the treatment.
class ZL031_heart_4 : public LevelSkeleton {
public:
    // The level's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        Doctor,   // the doctor's word; buttons off, the strip rises after it
        Body,     // the body tools (the connection pop-up among them) while the pacemaker jolts
        Heart,    // the heart close-up and its insecticide pop-up
        Closing,  // the doctor's closing word
        Over,     // reported
    };

    static constexpr const char* MODULE_ID = "ZL031_heart_4";
    static constexpr const char* BACKGROUND_MUSIC = "ZL031_heart_4_sound_bg";
    static constexpr const char* DIANJI = "dianji";
    static constexpr int PAGES = 6;
    static constexpr double STRIP_RISE_DELAY = 0.8;
    // Counted in milliseconds, so 700 is 0.7 of a second, whereas JOLT_SECONDS counts in seconds;
    // swapping the units is off by a factor of 1000.
    static constexpr double QUIT_DELAY_MS = 700;
    static constexpr double JOLT_SECONDS = 0.1;
    static constexpr int CLOSING_SENTENCE = 3;
    static constexpr double EYE_RANGE = 7;

    ZL031_heart_4();
    ~ZL031_heart_4() override;

    const std::shared_ptr<eng::Container>& bodyMc() const { return _bodyMc; }
    const std::shared_ptr<PagedToolStrip>& toolStrip() const { return _strip; }
    const std::shared_ptr<DoctorDialog>& doctor() const { return _doctor; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<ManualTool>& manualTool() const { return _tool1; }
    const eng::DisplayObjectPtr& homeBtn() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const std::shared_ptr<ZL031_heart_4_HeartModule>& heartModule() const { return _heart; }
    const std::shared_ptr<ConnectionPanel>& connectionPanel() const { return _connection; }
    Step step() const { return _step; }
    int dianjiInt() const { return _dianjiInt; }
    double bodyMcWidth() const { return _bodyMcWidth; }
    double bodyMcHeight() const { return _bodyMcHeight; }

protected:
    void startUp() override;
    void initSoundTable() override;
    void buildScene() override;
    void releaseListeners() override;

private:
    void enterStep(Step step);
    void addTool();
    void buildTreatment();
    void addDoctor();
    void toolsUp();
    void openHeart();
    void closingWord();
    void setButtonsInput(bool on);
    void recordPushName(const std::string& name);
    void leave();
    void addEnd();

    void onToolStatusChange(CureEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onTool3Game(eng::MouseEvent& e);
    void onConnected(eng::Event& e);
    void onConnectFailed(eng::Event& e);
    void onHeartOver(eng::Event& e);
    void onDianji(eng::Event& e);
    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);

    std::shared_ptr<eng::Container> _bodyMc;
    std::shared_ptr<eng::Container> _cat;
    std::shared_ptr<PagedToolStrip> _strip;
    std::shared_ptr<DoctorDialog> _doctor;
    CureModulePtr _cureModule;
    std::shared_ptr<ManualTool> _tool1;
    std::shared_ptr<eng::TimelineClip> _dirty1Mc;
    eng::DisplayObjectPtr _tool3Game;
    eng::DisplayObjectPtr _tool3;
    eng::DisplayObjectPtr _homeBtn, _recordIcon, _appWall;
    std::shared_ptr<PatientEyes> _eyes;
    std::shared_ptr<ZL031_heart_4_HeartModule> _heart;
    std::shared_ptr<ConnectionPanel> _connection;
    eng::Subscriptions _subs;
    Step _step = Step::Doctor;
    int _dianjiInt = 0;
    double _bodyMcWidth = 0, _bodyMcHeight = 0;
};

}  // namespace tc
