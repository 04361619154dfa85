/*
 * Drives the game from start screen to levels and back by listening to scene events and pushing or
 * popping screens on the UI stack. Modules are registered first, then the start scene is shown and
 * the ready step waits for the host or a timer, whichever comes first. A tap on a level arrives
 * from the levels scene, whose current item gives the level number used for module ids and saved
 * flags. The scenes must exist before init runs, since their listeners are added there.
 */
#include "game/t/GameMainBase.h"

#include <limits>

#include "api/API.h"
#include "api/AdAPI.h"
#include "data/IO.h"
#include "engine/core/GameError.h"
#include "engine/time/Scope.h"
#include "game/GameEvent.h"
#include "game/uistack/PushUIBySliding.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"

namespace tc {

GameMainBase::GameMainBase() { GameConfigBase::gameMain = this; }

GameMainBase::~GameMainBase() {
    if (apiCheckTimer) apiCheckTimer->stop();
    // Cleared only while it still points here, so destroying an older main object does not wipe
    // the pointer of a newer one.
    if (GameConfigBase::gameMain == this) GameConfigBase::gameMain = nullptr;
}

void GameMainBase::initialize() {
    if (_initialized) return;
    // Set before init runs, so a nested call cannot start it again. A call after init has thrown
    // does nothing either.
    _initialized = true;
    init();
}

std::string GameMainBase::completedKey(std::int32_t level) { return LEVEL_ID_PREFIX + std::to_string(level) + "_completed"; }

void GameMainBase::init() {
    if (!GameConfigBase::LEVELS) throw eng::GameError(NO_LEVEL_TABLE);
    const auto& table = *GameConfigBase::LEVELS;
    // Ids follow the table position, not the count of modules: if entry 2 of three has no file,
    // level1 and level3 are registered.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].moduleFile)
            addLevel(std::make_shared<LevelModule>(LEVEL_ID_PREFIX + std::to_string(i + 1), *table[i].moduleFile));
    if (GameConfigBase::SMART_GAMES)
        for (const auto& entry : *GameConfigBase::SMART_GAMES)
            addSmartGame(std::make_shared<SmartGameModule>(entry.name, entry.moduleFile));

    if (startScene) startScene->addEventListener(GameBaseEvent::START_GAME, eng::on(this, &GameMainBase::onStartGame));
    uiStack->push(createStartScenePushUI());
    if (levelsScene) {
        levelsScene->addEventListener(GameBaseEvent::LEVEL_SELECTED, eng::on(this, &GameMainBase::onLevelSelected));
        levelsScene->addEventListener(GameBaseEvent::GO_BACK, eng::on(this, &GameMainBase::onGoBack));
    }
    AdAPI::hideBannerAd();
    API::registerAPIReadyCallback(eng::guarded(this, [this] { onReady(); }));
    // The ready callback may already have run during registration; then no timer is needed.
    // Otherwise the timer bounds the wait to API_CHECK_MS, and onReady runs without the host.
    if (!_allInitialized) {
        apiCheckTimer = std::make_shared<eng::Timer>(API_CHECK_MS, 1);
        apiCheckTimer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &GameMainBase::onApiCheckTimer));
        apiCheckTimer->start();
    }
}

void GameMainBase::onApiCheckTimer(eng::TimerEvent&) { onReady(); }

void GameMainBase::onReady() {
    // Both the host's callback and the timer lead here; the second to arrive is dropped, so the
    // event is sent once.
    if (_allInitialized) return;
    _allInitialized = true;
    if (apiCheckTimer) {
        apiCheckTimer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &GameMainBase::onApiCheckTimer));
        apiCheckTimer->stop();
        apiCheckTimer.reset();
    }
    // Holds a reference to this object while listeners run, in case one of them releases the last
    // other one.
    auto keep = pin();
    GameBaseEvent ready(GameBaseEvent::ALL_INITIALIZED);
    dispatchEvent(ready);
}

PushUIBasePtr GameMainBase::createStartScenePushUI() { return std::make_shared<PushUIBySliding>(startScene, true); }

PushUIBasePtr GameMainBase::createLevelsScenePushUI() { return std::make_shared<PushUIBySliding>(levelsScene, true); }

std::int32_t GameMainBase::currentLevelIndex() const { return levelsScene ? levelsScene->currentLevelIndex() : 0; }

bool GameMainBase::checkLevelCompleted(std::int32_t level) const {
    eng::Value v = IO::readData(completedKey(level));
    // Missing data or a value of another type counts as not completed; only a stored true passes.
    return v.isBool() && v.asBool();
}

void GameMainBase::enterLevelsScene() {
    // The frames and the hint are brought up to date before the scene is pushed into view.
    levelsScene->refreshUI();
    uiStack->push(createLevelsScenePushUI());
    AdAPI::showBannerAd();
}

void GameMainBase::listenForCompletion(const LevelModulePtr& level, bool listen) {
    if (!level) return;
    // The highest priority puts onLevelComplete ahead of listeners with a lower one, so it can
    // stop the event before they see it.
    if (listen)
        level->addEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &GameMainBase::onLevelComplete),
                                std::numeric_limits<int>::max());
    else
        level->removeEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &GameMainBase::onLevelComplete));
}

void GameMainBase::requestLevelAdvert() {
    LevelItemPtr item = levelsScene ? levelsScene->currentLevelItem() : nullptr;
    if (item && item->lockedByVideoAd()) AdAPI::showEmbedUIAd();
    else AdAPI::showSceneChangeAd();
}

void GameMainBase::enterLevel(const std::string& id) {
    // The moves between screens are the main program's, even when a level's own handler asks.
    eng::ScopeGuard app(eng::Scope::root());
    MainBase::enterLevel(id);
    listenForCompletion(_currentLevel, true);
    requestLevelAdvert();
}

void GameMainBase::nextLevel() {
    eng::ScopeGuard app(eng::Scope::root());
    LevelItemPtr before = levelsScene ? levelsScene->currentLevelItem() : nullptr;
    LevelModulePtr leaving = _currentLevel;
    // The number moves on before the base call and is put back if that throws: from level 3 it
    // becomes 4, then 3 again on a refusal. If no button has the next number, the current item
    // stays.
    if (levelsScene) levelsScene->setCurrentLevelIndex(currentLevelIndex() + 1);
    try {
        MainBase::nextLevel();
    } catch (...) {
        // A refused move changes nothing, the current button included.
        if (levelsScene && before) levelsScene->setCurrentLevelIndex(before->levelIndex());
        throw;
    }
    // The level left behind waits hidden for its disposal; its completion is no longer ours.
    if (leaving && leaving != _currentLevel) listenForCompletion(leaving, false);
    requestLevelAdvert();
}

void GameMainBase::exitLevel() {
    eng::ScopeGuard app(eng::Scope::root());
    // Done before the base exit, while _currentLevel still names the level being left.
    listenForCompletion(_currentLevel, false);
    if (levelsScene) levelsScene->refreshUI();
    MainBase::exitLevel();
    AdAPI::showSceneChangeAd();
}

void GameMainBase::onStartGame(GameBaseEvent&) {
    auto keep = pin();
    enterLevelsScene();
}

void GameMainBase::onGoBack(GameBaseEvent&) {
    auto keep = pin();
    uiStack->pop(1);
    AdAPI::hideBannerAd();
}

void GameMainBase::onLevelSelected(GameBaseEvent&) {
    auto keep = pin();
    // The levels scene sets its current item before it sends this event, so the number read here
    // is that of the tapped button.
    enterLevel(LEVEL_ID_PREFIX + std::to_string(currentLevelIndex()));
}

void GameMainBase::onLevelComplete(eng::Event& e) {
    if (!_currentLevel || e.currentTarget() != _currentLevel.get()) return;
    eng::ScopeGuard app(eng::Scope::root());
    auto keep = pin();
    // Saved before the popup check, so progress is kept even when there is no popup. Without one
    // the event goes on to the other listeners; with one it stops here and the popup takes over.
    IO::writeData(completedKey(currentLevelIndex()), true);
    if (!wellDone) return;
    e.stopImmediatePropagation();
    if (auto doc = _currentLevel->content()) {
        GameEvent pre(GameEvent::LEVEL_PRE_COMPLETE);
        doc->dispatchEvent(pre);
    }
    wellDone->show();
}

}  // namespace tc
