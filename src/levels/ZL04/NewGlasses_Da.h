#pragma once
#include "levels/ZL04/ChoicePlaneBase.h"

namespace tc {

// The spectacle-frame choice: four buttons; the choice goes into ZL013::XuanNum before "Tool11Choose".
class NewGlasses_Da : public ChoicePlaneBase {
public:
    static constexpr const char* CLIP_CLASS = "ZL013_BabyList_11";
    static constexpr const char* CHOOSE = "Tool11Choose";
    static constexpr const char* KILL = "KillPlane_NewGlasses";

    NewGlasses_Da() : ChoicePlaneBase(CLIP_CLASS, CHOOSE, KILL) {}
};

}  // namespace tc
