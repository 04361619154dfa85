/*
 * Creates the screens of the main document and can jump to one by name. init fills GameInfo and
 * the configuration before any scene is made, and openScene works on the scenes that init created.
 */
#include "TinyClinicMain.h"

#include <cctype>

#include "GameConfig.h"
#include "LevelsScene.h"
#include "StartScene.h"
#include "WellDwon.h"
#include "engine/assets/ClassSpace.h"
#include "engine/time/FrameLoop.h"
#include "game/t/MakeScene.h"
#include "layout/GameInfo.h"

namespace tc {

// Held weakly because the stage owns this document as a child; a strong pointer back would form a
// cycle.
TinyClinicMain::TinyClinicMain(std::shared_ptr<eng::Stage> stage) : _stage(std::move(stage)) {}

void TinyClinicMain::init() {
    GameInfo::init(_stage.lock(), DESIGN_WIDTH, DESIGN_HEIGHT, GameConfig::DEBUG);
    GameConfig::copyTo();

    auto space = eng::ClassSpace::main();
    startScene = makeScene<StartScene>();
    levelsScene = makeScene<LevelsScene>();
    wellDone = makeScene<WellDwon>(space->create<eng::Container>(GameConfig::WELL_DONE_CLASS));
    GameMainBase::init();
    if (auto music = space->sound(MUSIC)) setBackgroundSound(music);
}

bool TinyClinicMain::openScene(const std::string& name) {
    if (name == "start") return true;
    if (name == "levels") {
        enterLevelsScene();
        return true;
    }
    const std::string prefix = LEVEL_ID_PREFIX;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    std::int32_t n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // The limit is tested before n grows, so n is at most 1000 here and 10009 after the step,
        // far from overflow.
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 1000) return false;
        n = n * 10 + (name[i] - '0');
    }
    // The whole name must match a level, so digits that parse are not enough.
    if (!getLevel(name)) return false;
    enterLevelsScene();
    levelsScene->setCurrentLevelIndex(n);
    // The level select has slid in by then, as if the player had tapped the button.
    eng::FrameLoop::instance().callLater(500, eng::guarded(this, [this, name] {
        // A level entered during the delay is left alone.
        if (!currentLevel()) enterLevel(name);
    }));
    return true;
}

}  // namespace tc
