#pragma once
#include "game/t/LevelsSceneBase.h"

namespace tc {

// This build's level select: the drawn "Assets_levelsScene" with a promotion box for another
// app, a decoration that takes no taps, a dress-up promotion button and an app-wall button.
class LevelsScene : public LevelsSceneBase {
public:
    static constexpr const char* CLIP_CLASS = "Assets_levelsScene";
    static constexpr const char* BOX = "Box_1_a_mc";
    static constexpr const char* POP = "poP_a_";
    static constexpr const char* VELKARN = "velKarn_mc_a_";
    static constexpr const char* APP_WALL = "appWall_a_mc";
    static constexpr const char* TO_VELKARN_DRESSUP = "__toVelkarnDressup";
    static constexpr const char* BOX_TRACK_KEY = "__pangXie";
    static constexpr const char* VELKARN_TRACK_KEY = "__leveSGame";
    static constexpr const char* APP_WALL_TRACK_KEY = "__levelAPI";
    // The store pages of the maker's other app that the box promotes.
    static inline std::string BOX_STORE_URL_IOS = "itms-apps://itunes.apple.com/app/id1460000001";
    static inline std::string BOX_STORE_URL = "https://play.google.com/store/apps/details?id=com.plovanti.pangxie";

    LevelsScene();

protected:
    void init() override;

private:
    void onBoxClick(eng::MouseEvent& e);
    void onVelkarnClick(eng::MouseEvent& e);
    void onAppWallClick(eng::MouseEvent& e);
};

}  // namespace tc
