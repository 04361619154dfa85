#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The clearing panel's pop-up: four little monsters jump out of their hole and join four puddles
// of slime; a net and a mop clear them. It says "MonsterGameOver" when all eight are done and
// "MonsterClose" when the child closes it, closing first. Each opening is a new pop-up.
class ZL030Copy31MonsterPanel : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_MonsterPanel_Copy31Assets";
    static constexpr const char* GAME_OVER = "MonsterGameOver";
    static constexpr const char* CLOSE = "MonsterClose";
    static constexpr const char* POPUP_ID = "MonstergamePlane";
    static constexpr double POPUP_SCALE = 0.9;

    // Builds the pop-up and opens it (throws GameError when the art lacks a part). The pop-up is
    // the panel itself, which it can only be once the panel is shared, so it is made here.
    static std::shared_ptr<ZL030Copy31MonsterPanel> open();
    ~ZL030Copy31MonsterPanel() override;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit ZL030Copy31MonsterPanel(Key);

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool entranceRunning() const { return _entrance->running(); }

private:
    void entranceEnded();
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void onClosed() override;

    eng::ContainerPtr _clip;
    eng::ContainerPtr _dirtyMc;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    std::shared_ptr<zl03::LastFrameWatch> _entrance = std::make_shared<zl03::LastFrameWatch>();
};

}  // namespace tc
