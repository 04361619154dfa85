#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "engine/time/FrameLoop.h"
#include "levels/ZL02/ZL031_heart_4_InsecticidalPanel.h"
#include "levels/common/ManualTool.h"
#include "levels/common/PagedToolStrip.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The heart close-up of level ZL02: five tools on a paged strip, the third a manual tool, the
// fifth opening the insecticide pop-up. It sends "heartOver" when the pop-up is done.
class ZL031_heart_4_HeartModule : public eng::Sprite {
public:
    static constexpr const char* HEART_OVER = "heartOver";
    static constexpr int PAGES = 5;
    static constexpr double FIRST_RISE_DELAY = 1;
    static constexpr double HEART_OVER_DELAY_MS = 1200;

    ZL031_heart_4_HeartModule();
    ~ZL031_heart_4_HeartModule() override;

    // The home button's tap: the level leaves (it runs its own teardown, which calls release).
    std::function<void()> onHome;

    const std::shared_ptr<eng::Container>& heartMc() const { return _heartMc; }
    const std::shared_ptr<PagedToolStrip>& toolStrip() const { return _strip; }
    const eng::ContainerPtr& toolMc() const { return _strip->strip(); }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<ManualTool>& manualTool() const { return _tool9; }
    const std::shared_ptr<eng::TimelineClip>& dirty91Mc() const { return _dirty91Mc; }
    const std::shared_ptr<eng::TimelineClip>& dirty92Mc() const { return _dirty92Mc; }
    const eng::DisplayObjectPtr& homeBtn() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const std::shared_ptr<ZL031_heart_4_InsecticidalPanel>& insecticidalPanel() const { return _panel; }

    // Takes every listener, timer and tween of the scene off, the open pop-up's included.
    void release();

private:
    void buildButtons();
    void buildTreatment();
    void recordPushName(const std::string& name);
    void onToolStatusChange(CureEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onPanelOver(eng::Event& e);
    void onPanelRemoved(eng::Event& e);
    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);
    void hide(const std::string& spot);

    std::shared_ptr<eng::Container> _heartMc;
    std::shared_ptr<PagedToolStrip> _strip;
    CureModulePtr _cureModule;
    std::shared_ptr<ManualTool> _tool9;
    std::shared_ptr<eng::TimelineClip> _dirty91Mc, _dirty92Mc;
    eng::DisplayObjectPtr _homeBtn, _recordIcon, _appWall;
    std::shared_ptr<ZL031_heart_4_InsecticidalPanel> _panel;
    eng::Subscriptions _subs;
    eng::FrameLoop::CallId _overCall = 0;
    bool _released = false;
};

}  // namespace tc
