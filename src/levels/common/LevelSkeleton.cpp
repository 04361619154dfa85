/*
 * Carries a level from its first arrival on the stage to a single final report. The first arrival
 * runs startUp(), and a GameError there turns into a quit. The level can end through
 * finishLevel(), a failed start, a quit sent from outside or removal from the stage, and each of
 * these reaches Dispose(). Three pieces of state keep the endings apart: _report holds the first
 * outcome claimed, _sent stops a second event and _tornDown stops a second teardown.
 */
#include "levels/common/LevelSkeleton.h"

#include <cctype>
#include <cmath>

#include "api/AdAPI.h"
#include "api/UtilsAPI.h"
#include "engine/assets/ClassSpace.h"
#include "engine/time/FrameLoop.h"
#include "game/GameEvent.h"
#include "game/LoaderModule.h"
#include "layout/GameInfo.h"

namespace tc {

LevelSkeleton::LevelSkeleton(std::string moduleID, std::string backgroundSoundClass)
    : LevelBase(std::move(moduleID)), _backgroundSoundClass(std::move(backgroundSoundClass)) {
    // A once listener: a level put back on the stage is not built again.
    addOnceListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &LevelSkeleton::onFirstArrival));
    addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &LevelSkeleton::onLeftStage));
    addEventListener(GameEvent::LEVEL_QUIT, eng::on(this, &LevelSkeleton::onQuitPassing));
}

LevelSkeleton::~LevelSkeleton() = default;

double LevelSkeleton::W() { return GameInfo::designWidth(); }

double LevelSkeleton::H() { return GameInfo::designHeight(); }

bool LevelSkeleton::startsWithNoCase(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    return true;
}

std::shared_ptr<eng::Stage> LevelSkeleton::stagePtr() const {
    eng::Stage* s = stage();
    return s ? std::static_pointer_cast<eng::Stage>(s->pin()) : nullptr;
}

void LevelSkeleton::onFirstArrival(eng::Event&) {
    _built = true;
    try {
        startUp();
    } catch (const eng::GameError&) {
        leaveBroken();
    }
}

void LevelSkeleton::startUp() {
    // GameInfo is set up first because W() and H() read the design size from it; the scene is
    // built last.
    GameInfo::init(stagePtr(), DESIGN_WIDTH, DESIGN_HEIGHT, false);
    startBackgroundSound();
    initSoundTable();
    buildScene();
}

void LevelSkeleton::startBackgroundSound() {
    auto space = eng::ClassSpace::current();
    // Without a class space or the named sound, the level simply starts with no background music.
    if (auto music = space ? space->sound(_backgroundSoundClass) : nullptr) setBackgroundSound(music);
}

void LevelSkeleton::Dispose() {
    if (_tornDown) return;
    _tornDown = true;
    releaseListeners();
}

bool LevelSkeleton::claimReport(Report report) {
    // The first claim wins: after Quit, a claim of Complete returns false and changes nothing.
    if (_report != Report::None || report == Report::None) return false;
    _report = report;
    if (report == Report::Quit) stopInput();
    return true;
}

void LevelSkeleton::sendReport() {
    if (_sent || _report == Report::None) return;
    // Set before the dispatch, so a listener that leads back here can't send a second event. The
    // pin keeps the level alive if a listener lets go of it.
    _sent = true;
    auto keep = pin();
    GameEvent event(_report == Report::Quit ? GameEvent::LEVEL_QUIT : GameEvent::LEVEL_COMPLETE);
    dispatchEvent(event);
}

bool LevelSkeleton::finishLevel(Report report, Leaving how) {
    // The level's last listener may be what holds it; it stays whole until the report is out.
    auto keep = pin();
    if (!claimReport(report)) return false;
    // The order is fixed: teardown, then afterTeardown, then the ad, and beforeSend right before
    // the event, after any delay.
    Dispose();
    if (how.afterTeardown) how.afterTeardown();
    if (how.sceneChangeAd) AdAPI::showSceneChangeAd();
    auto send = [this, beforeSend = std::move(how.beforeSend)] {
        if (beforeSend) beforeSend();
        sendReport();
    };
    // A delay of 0 or less sends the report before finishLevel() returns.
    if (how.sendDelayMs > 0) eng::FrameLoop::instance().callLater(how.sendDelayMs, eng::guarded(this, std::move(send)));
    else send();
    return true;
}

void LevelSkeleton::leaveBroken() {
    if (!claimReport(Report::Quit)) return;
    Dispose();
    if (auto* loader = dynamic_cast<LoaderModule*>(parentRaw()))
        UtilsAPI::showInfo(LoaderModule::LOAD_FAILED_MESSAGE + loader->moduleFileName(), LoaderModule::MESSAGE_MS);
    // Not from inside the shell's own adding of the document.
    eng::FrameLoop::instance().callLater(0, eng::guarded(this, [this] { sendReport(); }));
}

void LevelSkeleton::stopInput() {
    setInputEnabled(false);
}

void LevelSkeleton::onQuitPassing(eng::Event&) {
    // The shell quits the level from outside: the level is gone as if its home had been pressed.
    if (_report != Report::None) return;
    _report = Report::Quit;
    // The quit event is already on its way, so it is marked as sent and not dispatched again.
    _sent = true;
    stopInput();
    Dispose();
}

void LevelSkeleton::onLeftStage(eng::Event& e) {
    // A removal event whose target is another object, such as a child of the level, must not tear
    // the level down.
    if (e.target() != this) return;
    Dispose();
}

}  // namespace tc
