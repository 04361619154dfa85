#pragma once
#include "levels/ZL04/GamePlaneBase.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The lens cleaning: the old glasses close up, dusty for the spray and foggy for the cloth. When
// every spot is clean it says "Tool2Choose" and closes a second later.
class Glasses_Da : public GamePlaneBase {
public:
    static constexpr const char* CLIP_CLASS = "ZL013_BabyList_2";
    static constexpr const char* CHOOSE = "Tool2Choose";
    static constexpr const char* KILL = "KillPlane_Glasses";
    static constexpr double CLOSE_DELAY_MS = 1000;

    Glasses_Da();
    ~Glasses_Da() override;

    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onModuleAllDirtyCleaned(CureEvent& e);

    CureModulePtr _cureModule;
};

}  // namespace tc
