#pragma once
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "game/t/GameMainBase.h"

namespace tc {

// The game's main document: the device facts and this build's configuration first, then the
// start scene, the level select and the well-done popup, then the main flow. Made with
// makeScene and put on the stage by startGame.
class TinyClinicMain : public GameMainBase {
public:
    static constexpr int DESIGN_WIDTH = eng::Stage::DESIGN_WIDTH;
    static constexpr int DESIGN_HEIGHT = eng::Stage::DESIGN_HEIGHT;
    static constexpr const char* MUSIC = "MainMusic_C";

    explicit TinyClinicMain(std::shared_ptr<eng::Stage> stage);

    // Goes straight to a screen, as a player tapping through would: "start", "levels", or
    // "level" and a number. False for a name it does not know.
    bool openScene(const std::string& name);

protected:
    void init() override;

private:
    std::weak_ptr<eng::Stage> _stage;
};

}  // namespace tc
