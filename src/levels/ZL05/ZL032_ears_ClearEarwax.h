#pragma once
#include <memory>

#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The earwax panel: a full-screen look inside the ear whose spots its tools clean, shown as a
// slide of its own (no pop-up id). Its only way out is success: "panelSuccess" once its
// treatment reports that every spot is clean; then it closes.
class ZL032_ears_ClearEarwax : public LevelPopup {
public:
    static constexpr const char* PANEL_SUCCESS = "panelSuccess";
    static constexpr const char* BACKGROUND_CLASS = "ZL032_ears_mc_bg3";
    static constexpr const char* PANEL_CLASS = "ZL032_ears_mc_ClearEarwax";

    ZL032_ears_ClearEarwax();
    ~ZL032_ears_ClearEarwax() override;

    const eng::ContainerPtr& panel() const { return _panel; }
    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::DisplayObjectPtr _background;
    eng::ContainerPtr _panel;
    CureModulePtr _cureModule;
};

}  // namespace tc
