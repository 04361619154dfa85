#pragma once
#include <functional>
#include <memory>

#include "engine/display/MouseEvent.h"
#include "levels/ZL03/ZL030Copy31MonsterPanel.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/kit/LevelPopup.h"
#include "levels/common/MiniGameGate.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL03's last panel: tweezers carry four bits into a bin (or, after the book game, the
// vacuum takes them all), then sponge, cream and lamp; the lamp's spot opens the monster pop-up;
// last the spray clears the germs (or, after the song game, the song does). Closes and says
// "WithClose" when every spot is done, and says "XY001Game" / "XY002Game" when a gated tool is
// pressed. A panel of its own, under no pop-up id; its dispose() is for a level that leaves
// mid-panel.
class ZL030Copy31WithPanel : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_WithPanel_Copy31Assets";
    static constexpr const char* WITH_CLOSE = "WithClose";
    static constexpr const char* XY001_GAME = "XY001Game";
    static constexpr const char* XY002_GAME = "XY002Game";
    static constexpr double DIRTY_WIDTH_SHARE = 0.8;
    static constexpr double BIN_OUT_X = 380;
    static constexpr double BIN_IN_X = 190;
    static constexpr double NEXT_TOOL_MS = 300;
    static constexpr double MONSTER_WON_MS = 500;

    // Made and built at once (throws GameError when the art lacks a part).
    static std::shared_ptr<ZL030Copy31WithPanel> create();
    ZL030Copy31WithPanel();
    ~ZL030Copy31WithPanel() override;

    // Called when the monster pop-up's art lacks what it asks for.
    std::function<void()> onArtFailed;

    void disposeGameXY001();
    void disposeGameXY002();

    const eng::ContainerPtr& clip() const { return _clip; }
    const eng::ContainerPtr& strip() const { return _toolMc; }
    const eng::ContainerPtr& bin() const { return _bin; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<ZL030Copy31MonsterPanel>& popup() const { return _popup; }
    bool clampStepOn() const { return _clampStep; }
    int piecesInBin() const { return _ljCurrNum; }
    int toolOnShow() const { return _toolLink; }
    const std::shared_ptr<MiniGameGate>& gate(int which) const { return which == 1 ? _gate14 : _gate15; }

private:
    void build();
    eng::TimelineClipPtr tool(int n) const;
    eng::TimelineClipPtr spot(const std::string& name) const;
    void setToolAvailable(int n, bool on);
    void onClampDown(eng::MouseEvent& e);
    void onClampUp(eng::MouseEvent& e);
    void onPieceTest(eng::Event& e);
    void onBinTest(eng::Event& e);
    void stopTests();
    void letGoOfClamp();
    void endClampStep();
    void nextChangeTool();
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void openMonsters();
    void onMonsterGameOver(eng::Event& e);
    void onMonsterClose(eng::Event& e);
    void setGermsMoving(bool on);
    void onClosed() override;

    eng::ContainerPtr _clip;
    eng::ContainerPtr _dirtyMc;
    eng::ContainerPtr _toolMc;
    eng::ContainerPtr _bin;
    eng::DisplayObjectPtr _toolBar;
    eng::TimelineClipPtr _clamp;
    CureModulePtr _cureModule;
    std::shared_ptr<MiniGameGate> _gate14, _gate15;
    std::shared_ptr<zl03::PlateReaction> _plate;
    std::shared_ptr<zl03::OneToolStrip> _changer;
    std::shared_ptr<zl03::LastFrameWatch> _clearing = std::make_shared<zl03::LastFrameWatch>();
    std::shared_ptr<ZL030Copy31MonsterPanel> _popup;
    std::weak_ptr<eng::Stage> _stage;
    eng::Point _clampHome;
    bool _clampStep = true;
    bool _clampHeld = false;
    bool _pieceTest = false, _binTest = false;
    int _ljNum = 0;
    int _ljCurrNum = 0;
    int _toolNum = 9;
    int _toolLink = 9;
};

}  // namespace tc
