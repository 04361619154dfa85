#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/events/Subscriptions.h"
#include "levels/ZL01/BabyList_1_Copy030.h"
#include "levels/common/MiniGameGate.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL01's second screen: a baby to treat with eight tools on three pages of a strip, two
// of them behind mini-games, and at the end a small treatment in a pop-up. It builds itself at
// its first arrival on the stage and keeps its whole state while the level slides it out and
// back in (the level does the sliding, so the panel takes no pop-up id). It reports to the
// level by plain events; its one close comes with the level's teardown.
class ZL029BabyMc_Copy030 : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL029_BabyMc_copy30";
    static constexpr const char* CLOSE_PANEL = "ClosePanel";
    static constexpr const char* GAME_OVER = "GameOver";
    static constexpr const char* XY001_GAME = "XY001Game";
    static constexpr const char* XY002_GAME = "XY002Game";
    static constexpr const char* POPUP_ID = BabyList_1_Copy030::POPUP_ID;
    static constexpr const char* POPUP_SOUND_CLASS = BabyList_1_Copy030::POPUP_SOUND_CLASS;
    static constexpr double POPUP_SCALE = BabyList_1_Copy030::POPUP_SCALE;
    static constexpr double DIRTY_WIDTH_SHARE = 0.81;
    static constexpr double DIRTY_TOP_PIXELS = 85;
    static constexpr double TRAY_GAP = 4;
    static constexpr double PAGE_DOWN_SECONDS = 0.3;
    static constexpr double PAGE_UP_SECONDS = 0.5;
    // The finished tools after which the strip turns to its second and its third page.
    static constexpr int FIRST_PAGE_TURN = 3;
    static constexpr int SECOND_PAGE_TURN = 6;

    ZL029BabyMc_Copy030();
    ~ZL029BabyMc_Copy030() override;

    // Called when the panel's art lacks what the panel asks for.
    std::function<void()> onArtFailed;

    // A won mini-game opens the gate of "tool3" or "tool8" for good.
    void disposeGameXY001();
    void disposeGameXY002();

    int finishedTools() const { return _count; }
    // The page of the strip that shows (1 to 3), 0 before the panel is built.
    int currentPage() const;
    const eng::ContainerPtr& clip() const { return _clip; }
    const eng::ContainerPtr& strip() const { return _toolMc; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<BabyList_1_Copy030>& popup() const { return _popup; }
    double stripRestY() const { return _stripY; }

private:
    void onFirstArrival(eng::Event& e);
    void build();
    void layOut();
    void showGuide();
    void onCloseClick(eng::MouseEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void changePage(int from, int to);
    void stripDown();
    void stripUp();
    void showPopup();
    void onSmGameOver(eng::Event& e);
    void onClosed() override;

    // The treatment's listeners, off once the whole panel is clean; the close button (in _subs)
    // goes on until the close.
    eng::Subscriptions _treating;
    eng::ContainerPtr _clip;
    eng::ContainerPtr _dirtyMc;
    eng::ContainerPtr _toolMc;
    eng::DisplayObjectPtr _toolBar;
    std::array<eng::ContainerPtr, 3> _pages;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    std::shared_ptr<MiniGameGate> _gateXY001;
    std::shared_ptr<MiniGameGate> _gateXY002;
    std::shared_ptr<BabyList_1_Copy030> _popup;
    int _count = 0;
    double _stripY = 0;
};

}  // namespace tc
