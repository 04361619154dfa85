#pragma once
#include <string>

#include "game/t/WellDoneBase.h"

namespace tc {

// This build's well-done popup, with a promotion button for another app that leaves the popup
// open.
class WellDwon : public WellDoneBase {
public:
    static constexpr const char* XIAO_YU = "xiaoYu_1_a_mc";
    static constexpr const char* XIAO_YU_TRACK_KEY = "__Pavell";
    static inline std::string XIAO_YU_STORE_URL_IOS = "itms-apps://itunes.apple.com/app/id1460000002";
    static inline std::string XIAO_YU_STORE_URL = "https://play.google.com/store/apps/details?id=com.plovanti.pavell";

    explicit WellDwon(eng::ContainerPtr clip);

protected:
    void init() override;

private:
    void onXiaoYuClick(eng::MouseEvent& e);
};

}  // namespace tc
