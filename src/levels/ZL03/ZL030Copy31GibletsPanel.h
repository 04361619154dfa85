#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The lung panel's pop-up: a close look at the lump, whose germs one tool clears. It closes and
// says "GibletsGameOver" when every spot is done, and "GibletsClose" when the child closes it.
// Each opening is a new pop-up.
class ZL030Copy31GibletsPanel : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_GibletsPanel_Copy31Assets";
    static constexpr const char* GAME_OVER = "GibletsGameOver";
    static constexpr const char* CLOSE = "GibletsClose";
    static constexpr const char* POPUP_ID = "gamebAYPlane";
    static constexpr double POPUP_SCALE = 0.7;

    // Builds the pop-up and opens it (throws GameError when the art lacks a part). The pop-up is
    // the panel itself, which it can only be once the panel is shared, so it is made here.
    static std::shared_ptr<ZL030Copy31GibletsPanel> open();
    ~ZL030Copy31GibletsPanel() override;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit ZL030Copy31GibletsPanel(Key);

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onCloseClick(eng::MouseEvent& e);

    eng::ContainerPtr _clip;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
};

}  // namespace tc
