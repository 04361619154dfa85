#pragma once
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The lung panel's pop-up: a close look at the lump, whose germs one tool clears. It says
// "GibletsGameOver" when every spot is done and "GibletsClose" when the child closes it.
class ZL030Copy31GibletsPanel : public eng::Sprite {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_GibletsPanel_Copy31Assets";
    static constexpr const char* GAME_OVER = "GibletsGameOver";
    static constexpr const char* CLOSE = "GibletsClose";

    ZL030Copy31GibletsPanel();
    ~ZL030Copy31GibletsPanel() override;

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void stopListening();

    eng::ContainerPtr _clip;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
};

}  // namespace tc
