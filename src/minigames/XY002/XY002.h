#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ClassSpace.h"
#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Timer.h"
#include "game/SmartGameBase.h"

namespace tc {

// The book-sorting game: twelve shuffled books stand on a shelf, and the player drags a book
// onto another book's place to swap the two. All twelve home before the 40-second clock runs
// out win; the clock reaching zero loses.
class XY002 : public SmartGameBase {
public:
    static constexpr const char* MODULE_ID = "XY002";
    static constexpr const char* PROMPT_ID = "propmetPlane";
    static constexpr const char* SUCCESS_ID = "successPanel";
    static constexpr const char* FAIL_ID = "failPanel";
    static constexpr double PROMPT_SCALE = 0.8;
    static constexpr double RESULT_SCALE = 0.85;
    static constexpr double FAIL_DELAY_MS = 1000;
    static constexpr double EXIT_DELAY_MS = 1000;
    // How near a slot a book must be let go to land there, in the shelf's units.
    static constexpr double SNAP_DISTANCE = 20;
    static constexpr int BOOK_COUNT = 12;

    XY002();
    ~XY002() override;

    // The slots, and the books in the same order: book k belongs on slot k.
    const std::vector<eng::Point>& bookPoints() const { return bookPointArr; }
    const std::vector<std::shared_ptr<eng::Sprite>>& homeBooks() const { return bookMcArr; }

protected:
    int timeDefult = 40;
    int timeInt = 40;
    std::shared_ptr<eng::Timer> testTime;
    std::vector<eng::Point> bookPointArr;
    std::vector<std::shared_ptr<eng::Sprite>> bookMcArr;
    std::vector<std::shared_ptr<eng::Sprite>> bookMcRanArr;
    std::shared_ptr<eng::Sprite> downMc;
    double oldx = 0, oldy = 0, newx = 0, newy = 0;
    int overInt = 0;
    bool islevelOver = false;

private:
    void startUp() override;
    void collectBooks();
    void shuffle();
    void showPrompt();
    void onPromptClose(eng::MouseEvent& e);
    void onBookPress(eng::MouseEvent& e);
    void onStageRelease(eng::MouseEvent& e);
    void pulse(const std::shared_ptr<eng::Sprite>& book);
    void countHome();
    void onTick(eng::Event& e);
    void showSuccess();
    void timeOut();
    void letGo();
    void showFail();
    void onRestartClick(eng::MouseEvent& e);
    void onExitClick(eng::MouseEvent& e);
    void exit();
    void setBooksInput(bool on);
    void stopListeningForRelease();
    void cancelWaitingFail();
    void showTime();

    eng::ClassSpacePtr _space;
    eng::TimelineClipPtr _panel;
    std::shared_ptr<eng::Container> _shelf;
    eng::DisplayObjectPtr _closeBtn;
    eng::TextFieldPtr _timeTxt;
    std::weak_ptr<eng::Stage> _releaseStage;
    bool _timedOut = false;  // from the time-out until a restart the books take no input
    bool _exiting = false;
    eng::FrameLoop::CallId _waitingFail = 0;
};

}  // namespace tc
