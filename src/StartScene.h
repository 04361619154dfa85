#pragma once
#include "game/t/StartSceneBase.h"

namespace tc {

// This build's start scene: the drawn "Assets_startScene" with a dress-up promotion button and
// an app-wall button.
class StartScene : public StartSceneBase {
public:
    static constexpr const char* CLIP_CLASS = "Assets_startScene";
    static constexpr const char* VELKARN = "velkarn_mc_a_";
    static constexpr const char* APP_WALL = "appWall_mc_a_";
    // Sent on the scene by the dress-up button; nothing in the shell acts on it.
    static constexpr const char* TO_VELKARN_DRESSUP = "__toVelkarnDressup";
    static constexpr const char* VELKARN_TRACK_KEY = "__startSGame";
    static constexpr const char* APP_WALL_TRACK_KEY = "__startAPI";

    StartScene();

protected:
    void init() override;

private:
    void onVelkarnClick(eng::MouseEvent& e);
    void onAppWallClick(eng::MouseEvent& e);
};

}  // namespace tc
