#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL03's close-up of the airway: an intro plays, then the suction tube clears the mucus.
// It closes and says "AirwayGameOver" when every spot is clean, and "AirwayClose" when the child
// closes it; the level slides it in and out. A panel of its own, under no pop-up id.
class ZL030Copy31AirwayPanel : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_AirwayPanel_Copy31Assets";
    static constexpr const char* GAME_OVER = "AirwayGameOver";
    static constexpr const char* CLOSE = "AirwayClose";

    // Builds everything at once and starts the guide hand and the intro (throws GameError when
    // the art lacks a part). The guide listens for presses on the panel, which it can only do
    // once the panel is shared, so panels are made here and nowhere else.
    static std::shared_ptr<ZL030Copy31AirwayPanel> make();
    ~ZL030Copy31AirwayPanel() override;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit ZL030Copy31AirwayPanel(Key);

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool introRunning() const { return _intro->running(); }

private:
    void start();
    void introEnded();
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void onClosed() override;

    eng::ContainerPtr _clip;
    eng::ContainerPtr _box;
    eng::ContainerPtr _dirtyMc;
    eng::DisplayObjectPtr _closeBtn;
    eng::TimelineClipPtr _tool1;
    CureModulePtr _cureModule;
    std::shared_ptr<zl03::LastFrameWatch> _intro = std::make_shared<zl03::LastFrameWatch>();
};

}  // namespace tc
