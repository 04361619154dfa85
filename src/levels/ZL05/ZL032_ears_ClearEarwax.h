#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The earwax panel: a full-screen look inside the ear whose spots its tools clean. Its only way
// out is success: "panelSuccess" each time its treatment reports that every spot is clean.
class ZL032_ears_ClearEarwax : public eng::Sprite {
public:
    static constexpr const char* PANEL_SUCCESS = "panelSuccess";
    static constexpr const char* BACKGROUND_CLASS = "ZL032_ears_mc_bg3";
    static constexpr const char* PANEL_CLASS = "ZL032_ears_mc_ClearEarwax";

    ZL032_ears_ClearEarwax();
    ~ZL032_ears_ClearEarwax() override;

    const eng::ContainerPtr& panel() const { return _panel; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    void dispose();

private:
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::DisplayObjectPtr _background;
    eng::ContainerPtr _panel;
    CureModulePtr _cureModule;
};

}  // namespace tc
