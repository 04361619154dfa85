/*
 * Brings the game up on a stage and takes it down again. prepareGame() registers the classes and
 * starts reading the main pack in the background; startGame() collects that pack or loads it
 * itself, then builds the main scene and opens the requested screen. Standard exceptions thrown
 * during loading and building become a false return with their text. stopGame() also clears up
 * after a start that failed.
 */
#include "StartGame.h"

#include <cstdio>
#include <exception>
#include <future>

#include "TinyClinicMain.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "game/LoaderModule.h"
#include "game/t/GameConfigBase.h"
#include "game/t/GameMainBase.h"
#include "game/t/MakeScene.h"
#include "layout/GameInfo.h"
#include "levels/ZL01/ZL01Classes.h"
#include "levels/ZL02/ZL02Classes.h"
#include "levels/ZL03/ZL03Classes.h"
#include "levels/ZL04/ZL04Classes.h"
#include "levels/ZL05/ZL05Classes.h"
#include "levels/ZL06/ZL06Classes.h"
#include "manager/TipManager.h"
#include "minigames/MiniGameClasses.h"

namespace tc {

namespace {
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}
}  // namespace

void reportRunningError(const eng::ErrorBoundary::Failure& failure) {
    const std::string where = failure.where ? failure.where->name() : std::string("root");
    std::fprintf(stderr, "tinyclinic: %s in %s threw: %s\n", failure.what, where.c_str(), failure.error.c_str());
    LoaderModule::endModuleAfterError(failure.where);
}

namespace {
void registerClasses() {
    registerMiniGameClasses();
    registerZL01Classes(eng::ClassRegistry::forModule(ZL01_MODULE));
    registerZL02Classes(eng::ClassRegistry::forModule(ZL02_MODULE));
    registerZL03Classes(eng::ClassRegistry::forModule(ZL03_MODULE));
    registerZL04Classes(eng::ClassRegistry::forModule(ZL04_MODULE));
    registerZL05Classes(eng::ClassRegistry::forModule(ZL05_MODULE));
    registerZL06Classes(eng::ClassRegistry::forModule(ZL06_MODULE));
}

// The main pack being read by prepareGame(), until startGame() takes it.
std::future<eng::ArtLibraryPtr>& preparedMainPack() {
    static std::future<eng::ArtLibraryPtr> pack;
    return pack;
}
}  // namespace

void prepareGame() {
    // A read under way reads the registry: it is left alone until startGame() takes the pack.
    if (preparedMainPack().valid()) return;
    registerClasses();
    if (eng::ClassSpace::main()->library()) return;
    // The future is kept in a static because one returned by std::async waits in its destructor;
    // dropped here, it would block until the read ended. An error in the read comes out of get(),
    // inside startGame()'s try block.
    preparedMainPack() = std::async(std::launch::async, [] { return eng::ClassSpace::readMainPack(eng::Pack::resolve("swfs/main")); });
}

bool startGame(eng::Stage& stage, const std::vector<std::string>& args, std::string* error) {
    std::string scene = "start";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Other arguments are skipped, and the last --scene wins: "--scene levels --scene level2"
        // opens level2.
        if (args[i] != "--scene") continue;
        if (i + 1 >= args.size()) return fail(error, "--scene needs a screen: start, levels or level1 to level6");
        scene = args[++i];
    }
    auto stagePtr = std::dynamic_pointer_cast<eng::Stage>(stage.pin());
    if (!stagePtr) return fail(error, "the stage is not shared-owned");
    try {
        // The prepared read is over before the classes it read against are registered again.
        if (preparedMainPack().valid()) eng::ClassSpace::main()->setLibrary(preparedMainPack().get());
        registerClasses();
        if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(eng::Pack::resolve("swfs/main"));
        auto main = makeScene<TinyClinicMain>(stagePtr);
        stage.addChild(main);
        // The main scene is already on the stage, so a failure here leaves it there until
        // stopGame() removes it.
        if (!main->openScene(scene)) return fail(error, "unknown screen for --scene: " + scene);
    } catch (const std::exception& e) {
        return fail(error, e.what());
    }
    return true;
}

void stopGame(eng::Stage& stage) {
    // Null when the start failed before a main scene was set. Modules are unloaded while the main
    // scene is still on the stage; the raw pointer is cleared only after the stage has let go of
    // its children.
    if (GameMainBase* main = GameConfigBase::gameMain) main->unloadModules();
    TipManager::removeAllTip();
    stage.removeChildren();
    GameConfigBase::gameMain = nullptr;
    GameInfo::releaseStage();
}

}  // namespace tc
