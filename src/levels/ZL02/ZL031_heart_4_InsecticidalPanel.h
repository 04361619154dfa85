#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The insecticide pop-up of the heart scene: bugs chased off with two tools. It reports
// "Tool11PanelOver" when its treatment is done and the pop-up has closed, "removeTool11Panel"
// when the player closed it. Each opening is a new object with its own pop-up and timer, on the
// level kit's pop-up road.
class ZL031_heart_4_InsecticidalPanel : public LevelPopup {
public:
    static constexpr const char* POPUP_ID = "Tool11Panel";
    static constexpr const char* PANEL_CLASS = "ZL031_heart_4_Panel2";
    static constexpr const char* OVER = "Tool11PanelOver";
    static constexpr const char* REMOVED = "removeTool11Panel";
    static constexpr double POPUP_SCALE = 1.1;
    static constexpr double CLOSE_DELAY_MS = 800;

    ZL031_heart_4_InsecticidalPanel();
    ~ZL031_heart_4_InsecticidalPanel() override;

    const eng::ContainerPtr& tool8Panel() const { return _tool8Panel; }
    const eng::ContainerPtr& PanelDirtys() const { return _panelDirtys; }
    const eng::ContainerPtr& PanelTools() const { return _panelTools; }
    const eng::DisplayObjectPtr& closeBtn() const { return _closeBtn; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool isToolOver() const { return settled() && _treated; }
    bool disposed() const { return closed(); }

    // Takes the listeners and the pending close off; the pop-up closes if it is still this one's.
    void Dispose() { dispose(); }

private:
    void onClose(eng::MouseEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::ContainerPtr _tool8Panel;
    eng::ContainerPtr _panelDirtys;
    eng::ContainerPtr _panelTools;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    bool _treated = false;
};

}  // namespace tc
