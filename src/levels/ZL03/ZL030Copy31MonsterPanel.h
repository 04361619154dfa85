#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "levels/ZL03/ZL03Kit.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The clearing panel's pop-up: four little monsters jump out of their hole and join four puddles
// of slime; a net and a mop clear them. It says "MonsterGameOver" when all eight are done and
// "MonsterClose" when the child closes it.
class ZL030Copy31MonsterPanel : public eng::Sprite {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_MonsterPanel_Copy31Assets";
    static constexpr const char* GAME_OVER = "MonsterGameOver";
    static constexpr const char* CLOSE = "MonsterClose";

    ZL030Copy31MonsterPanel();
    ~ZL030Copy31MonsterPanel() override;

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool entranceRunning() const { return _entrance->running(); }

private:
    void entranceEnded();
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void end();

    eng::ContainerPtr _clip;
    eng::ContainerPtr _dirtyMc;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    std::shared_ptr<zl03::LastFrameWatch> _entrance = std::make_shared<zl03::LastFrameWatch>();
};

}  // namespace tc
