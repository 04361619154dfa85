#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ClassSpace.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Timer.h"
#include "game/SmartGameBase.h"
#include "minigames/XY001/LeftRightBuild.h"

namespace tc {

// The left-or-right game: forty items stand in a tower on a tray, and the player presses the
// left or the right button for the bottom one. Forty right presses before the 40-second clock
// runs out win; a wrong press or the clock reaching zero loses.
class XY001 : public SmartGameBase {
public:
    static constexpr const char* MODULE_ID = "XY001";
    static constexpr const char* PROMPT_ID = "propmetPlane";
    static constexpr const char* FAIL_ID = "failPlane";
    static constexpr const char* SUCCESS_ID = "successPlane";
    static constexpr double PROMPT_SCALE = 0.8;
    static constexpr double RESULT_SCALE = 0.68;
    static constexpr double FAIL_DELAY_MS = 1000;
    static constexpr double EXIT_DELAY_MS = 1000;
    static constexpr int ITEM_COUNT = 40;
    static constexpr int KIND_LEFT = 1;
    static constexpr int KIND_RIGHT = 2;

    static const LeftRightBuild& FIRST_BUILD();

    XY001();
    ~XY001() override;

    // The kinds of the items still standing, bottom first (1 goes left, 2 goes right).
    const std::vector<int>& storageKinds() const { return StorageIntArr; }

protected:
    explicit XY001(const LeftRightBuild& build);

    int timerSetUp = 40;
    int timeInt = 40;
    std::shared_ptr<eng::Timer> testTime;
    int clickBtnYesInt = 0;
    std::vector<eng::DisplayObjectPtr> StorageMcArr;
    std::vector<int> StorageIntArr;
    double StorageMcY = 0;
    bool isThisOver = false;
    bool isAddPropmet = false;

private:
    void startUp() override;
    void build();
    void stackItems();
    void showPrompt();
    void onPromptClose(eng::MouseEvent& e);
    void onLeftClick(eng::MouseEvent& e);
    void onRightClick(eng::MouseEvent& e);
    void answer(bool left);
    void onTick(eng::Event& e);
    void failure();
    void showFail();
    void showSuccess();
    void onRestartClick(eng::MouseEvent& e);
    void onExitClick(eng::MouseEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void restart(eng::DisplayObject* pressed);
    void exit(eng::DisplayObject* pressed);
    void cancelWaitingFail();
    void showCount();
    void showTime();
    template <class T = eng::DisplayObject>
    std::shared_ptr<T> make(const char* className) const {
        return _space->create<T>(className);
    }

    const LeftRightBuild& _build;
    eng::ClassSpacePtr _space;
    eng::TimelineClipPtr _screen;
    eng::DisplayObjectPtr _leftBtn, _rightBtn, _closeBtn, _trayMc;
    std::shared_ptr<eng::Container> _storageMc;
    eng::TextFieldPtr _coundTxt, _timeTxt;
    double _step = 0;
    bool _exiting = false;
    std::vector<eng::FrameLoop::CallId> _waitingFails;
};

}  // namespace tc
