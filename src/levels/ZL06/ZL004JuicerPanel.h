#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The fruit juicer: a pop-up with an order card of three fruits drawn at random out of eight;
// the three ordered fruits go into the juicer, the others shake their heads. Once the third is
// in, the juicer clip ("元件45_174") runs to its end and the panel says "juicerOver". The panel
// goes, pop-up and all, 1200 ms after that or at once when it is closed before the third fruit.
// Its road (open, one close, timers, guide) is the kit's pop-up road.
class ZL004JuicerPanel : public LevelPopup {
public:
    static constexpr const char* PANEL_CLASS = "ZL004_panel_3";
    static constexpr const char* POPUP_ID = "addjuicerMc";
    static constexpr const char* JUICER_OVER = "juicerOver";
    static constexpr const char* CLIP_OVER = "over";
    static constexpr const char* POPUP_SOUND_CLASS = "ZL004_sound_panel";
    static constexpr double POPUP_SCALE = 0.98;
    static constexpr int FRUITS = 8;
    static constexpr int DRAWN = 3;
    static constexpr double GUIDE_DELAY_MS = 1000;
    static constexpr double REMOVE_DELAY_MS = 1200;
    static constexpr int HIDE_FRUITS_FRAME = 60;
    static constexpr double NUDGE_SECONDS = 0.1;
    static constexpr double NUDGE_SHARE = 0.2;

    // Builds the panel, draws its fruits and opens its pop-up; throws GameError when the art
    // lacks a part.
    static std::shared_ptr<ZL004JuicerPanel> create();
    ~ZL004JuicerPanel() override;

    const eng::ContainerPtr& juicerMc() const { return _juicerMc; }
    const eng::TimelineClipPtr& juicer() const { return _juicer; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::vector<int>& itemArr() const { return _itemArr; }
    int fruitsInt() const { return _fruitsInt; }
    // The pop-up is up (it goes at the close or 1200 ms after the juice is made).
    bool open() const { return popupUi() && !closed(); }

private:
    ZL004JuicerPanel();
    void init();
    void itemsRandom();
    void addDirtyAndTool();
    void toolMcTodirty();
    void onToolDown(eng::MouseEvent& e);
    void onCloseClick(eng::MouseEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onJuicerFrame(eng::Event& e);
    void juicerOver(eng::Event& e);
    void onClosed() override;
    bool drawn(int fruit) const;

    // The listeners of the play itself, off once the juice is made; the wrong fruits' head
    // shakes (in _subs) go on until the close.
    eng::Subscriptions _playing;
    eng::ContainerPtr _juicerMc;
    eng::ContainerPtr _items;
    eng::ContainerPtr _tools;
    eng::ContainerPtr _dirtys;
    eng::TimelineClipPtr _juicer;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
    std::vector<eng::DisplayObjectPtr> _wrongFruits;
    int _fruitsInt = 0;
    std::vector<int> _itemArr;
};

}  // namespace tc
