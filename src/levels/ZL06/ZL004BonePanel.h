#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The bone panel: an X-ray of the broken bone that drops over the level each time the X-ray tool
// is done. The setter puts the bone back in line, then the glue closes the crack. It says
// "boneOver" when both are done and "removeBonePanel" once it has slid away again, finished or
// closed unfinished; a dim sheet under it keeps the level from taking presses meanwhile. It shows
// itself by its own slide, not as a registry pop-up, and otherwise goes the kit's pop-up road.
class ZL004BonePanel : public LevelPopup {
public:
    static constexpr const char* PANEL_CLASS = "ZL004_panel_2";
    static constexpr const char* BONE_OVER = "boneOver";
    static constexpr const char* REMOVE_BONE_PANEL = "removeBonePanel";
    static constexpr double MASK_ALPHA = 0.4;
    static constexpr double DROP_DELAY_SECONDS = 1;
    static constexpr double SLIDE_SECONDS = 0.8;
    static constexpr double LEAVE_DELAY_MS = 1200;
    // The panel waits above the stage by this share of its height.
    static constexpr double PARKED_SHARE = 0.6;

    // Builds the panel and starts its drop; throws GameError when the art lacks a part.
    static std::shared_ptr<ZL004BonePanel> create();
    ~ZL004BonePanel() override;

    const eng::SpritePtr& maskSpr() const { return _maskSpr; }
    const eng::ContainerPtr& bonePanel() const { return _bonePanel; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool isOverBoo() const { return _isOverBoo; }
    bool leaving() const { return _leaving; }

private:
    ZL004BonePanel();
    void init();
    void addmaskSpr();
    void addDirtyAndTool();
    void arrived();
    void onCloseClick(eng::MouseEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void removePanel();
    void left();
    void onClosed() override;
    void showSpot(const char* name, bool on);

    eng::SpritePtr _maskSpr;
    eng::ContainerPtr _bonePanel;
    eng::ContainerPtr _toolsMc;
    eng::ContainerPtr _dirtysMc;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    bool _isOverBoo = false;
    bool _leaving = false;
};

}  // namespace tc
