#pragma once
#include <memory>

#include "engine/display/TimelineClip.h"
#include "levels/ZL05/ZL032_ears_Popup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The wound pop-up: a tool drops in and is laid on the sore's spots, which a tap also plays.
// "panelSuccess" 500 ms after the last spot's end; "panelFail" when closed, which also takes
// "tool3" back out of the record list.
class ZL032_ears_WoundPanel : public ZL032_ears_Popup {
public:
    static constexpr const char* POPUP_KEY = "WoundPanel";
    static constexpr const char* PANEL_CLASS = "ZL032_ears_mc_WoundPanel";
    static constexpr double DROP_DELAY_SECONDS = 1.5;
    static constexpr double DROP_SECONDS = 0.6;
    static constexpr double SUCCESS_DELAY_MS = 500;

    ZL032_ears_WoundPanel();
    ~ZL032_ears_WoundPanel() override;

    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<eng::TimelineClip>& tool() const { return _tool; }
    bool spotPlaying() const { return _spotPlaying; }

protected:
    void onCloseTap() override;

private:
    void dropTool();
    void toolDropped();
    void onDirtyCatched(CureEvent& e);
    void onSpotClick(eng::MouseEvent& e);
    void onWatchFrame(eng::Event& e);
    void spotEnded(const std::shared_ptr<ToolItem>& tool);
    void onClosed() override;

    std::shared_ptr<eng::TimelineClip> _tool;
    double _toolY = 0;
    eng::ContainerPtr _dirtys;
    CureModulePtr _cureModule;
    bool _spotPlaying = false;
    bool _dropped = false;
    std::shared_ptr<eng::TimelineClip> _watched;
    std::shared_ptr<ToolItem> _catcher;
};

}  // namespace tc
