#pragma once
#include "levels/ZL04/ChoicePlaneBase.h"

namespace tc {

// The lens-colour choice: four buttons; the choice goes into ZL013::XuanNum before "Tool10Choose".
class Cosmetic_Da : public ChoicePlaneBase {
public:
    static constexpr const char* CLIP_CLASS = "ZL013_BabyList_10";
    static constexpr const char* CHOOSE = "Tool10Choose";
    static constexpr const char* KILL = "KillPlane_Cosmetic";

    Cosmetic_Da() : ChoicePlaneBase(CLIP_CLASS, CHOOSE, KILL) {}
};

}  // namespace tc
