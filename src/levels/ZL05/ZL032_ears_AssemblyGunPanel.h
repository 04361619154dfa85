#pragma once
#include <memory>

#include "levels/ZL05/ZL032_ears_Popup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The assembly-gun pop-up: every part is dropped into its hidden place, which shows itself with a
// little rise when its part is in. "panelSuccess" 2000 ms after the last place; "panelFail" when
// closed before that.
class ZL032_ears_AssemblyGunPanel : public ZL032_ears_Popup {
public:
    static constexpr const char* POPUP_KEY = "AssemblyGunPanel";
    static constexpr const char* PANEL_CLASS = "ZL032_ears_mc_AssemblyGunPanel";
    static constexpr double SUCCESS_DELAY_MS = 2000;
    static constexpr double RISE_SECONDS = 0.4;

    ZL032_ears_AssemblyGunPanel();
    ~ZL032_ears_AssemblyGunPanel() override;

    const CureModulePtr& cureModule() const { return _cureModule; }

protected:
    void onCloseTap() override;

private:
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);

    CureModulePtr _cureModule;
};

}  // namespace tc
