#pragma once
#include <memory>

#include "engine/display/TimelineClip.h"
#include "levels/ZL05/ZL032_ears_Popup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The connection pop-up: a part is dragged onto its place; when every place is done the lamp
// lights and "panelSuccess" follows 2300 ms later. "panelFail" when closed before that.
class ZL032_ears_ConnectionPanel : public ZL032_ears_Popup {
public:
    static constexpr const char* POPUP_KEY = "ConnectionPanel";
    static constexpr const char* PANEL_CLASS = "ZL032_ears_mc_ConnectionPanel";
    static constexpr double GUIDE_DELAY_MS = 600;
    static constexpr double SUCCESS_DELAY_MS = 2300;

    ZL032_ears_ConnectionPanel();
    ~ZL032_ears_ConnectionPanel() override;

    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<eng::TimelineClip>& lamp() const { return _bgLamp; }
    void dispose() override;

protected:
    void onCloseTap() override;

private:
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::ContainerPtr _dirtyToolMc;
    std::shared_ptr<eng::TimelineClip> _bgLamp;
    CureModulePtr _cureModule;
};

}  // namespace tc
