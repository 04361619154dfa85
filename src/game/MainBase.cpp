/*
 * Moves the player between registered levels and mini-games by pushing and popping entries on one
 * screen stack. Entering a module also starts listening to it, and its events then drive the way
 * on or back. A module being left is disposed in the callback of the pop, so it stays the current
 * one until then and entering another of its kind throws. During a move to the next level two
 * levels are held: preLevel stays under the new one until that one reports its start.
 */
#include "game/MainBase.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "game/GameEvent.h"
#include "game/uistack/PushUIBySliding.h"
#include "game/uistack/UIStackBase.h"

namespace tc {

namespace {
// The one list for both adding and removing listeners, so the two cannot drift apart. A type added
// here also needs a branch in onLevelEvent().
const char* const LEVEL_TYPES[] = {GameEvent::LEVEL_START, GameEvent::LEVEL_GO_HOME, GameEvent::LEVEL_QUIT,
                                   GameEvent::LEVEL_COMPLETE, GameEvent::LEVEL_RESET, GameEvent::NEXT_LEVEL};
}

MainBase::MainBase() : uiStack(std::make_shared<UIStackBase>(static_cast<eng::Container&>(*this))) {}

MainBase::~MainBase() = default;

void MainBase::addLevel(const LevelModulePtr& level) {
    if (getLevel(level->levelID())) throw eng::GameError(DUPLICATE_LEVEL + level->levelID());
    level->_mainBase = this;
    levels.push_back(level);
}

LevelModulePtr MainBase::getLevel(const std::string& id) const {
    for (const auto& l : levels)
        if (l->levelID() == id) return l;
    return nullptr;
}

void MainBase::listenToLevel(const LevelModulePtr& level, bool listen) {
    for (const char* type : LEVEL_TYPES) {
        if (listen) level->addEventListener(type, eng::on(this, &MainBase::onLevelEvent));
        else level->removeEventListener(type, eng::on(this, &MainBase::onLevelEvent));
    }
}

// Both checks come before any change, so a refused call leaves the state as it was. The level is
// made current and listened to before the push, because events it sends while being pushed already
// need a handler.
void MainBase::enterLevel(const std::string& id) {
    if (_currentLevel) throw eng::GameError(LEVEL_NOT_REMOVED + _currentLevel->levelID());
    LevelModulePtr level = getLevel(id);
    if (!level) throw eng::GameError(NO_LEVEL + id);
    _currentLevel = level;
    listenToLevel(level, true);
    uiStack->push(createLevelPushUI(level));
}

PushUIBasePtr MainBase::createLevelPushUI(const LevelModulePtr& level) {
    return std::make_shared<PushUIBySliding>(level, false);
}

void MainBase::onLevelEvent(eng::Event& e) {
    const std::string& type = e.type();
    if (type == GameEvent::LEVEL_START) {
        // Without a preLevel the level was entered directly and there is nothing beneath it to
        // clear away.
        if (!preLevel) return;
        LevelModulePtr previous = std::move(preLevel);
        preLevel.reset();
        // Takes out the entry just under the top: with a level list, level A and level B on the
        // stack, the length is 3 and index 1 is A.
        uiStack->splice(uiStack->length() - 2, 1);
        disposeLevel(previous);
    } else if (type == GameEvent::LEVEL_QUIT || type == GameEvent::LEVEL_COMPLETE) {
        exitLevel();
    } else if (type == GameEvent::LEVEL_GO_HOME) {
        // Two entries go: the level and the screen it was opened from.
        uiStack->pop(2, eng::guarded(this, [this] { disposeCurrentLevel(); }));
    } else if (type == GameEvent::LEVEL_RESET) {
        if (_currentLevel) _currentLevel->reset();
    } else if (type == GameEvent::NEXT_LEVEL) {
        nextLevel();
    }
}

void MainBase::disposeLevel(const LevelModulePtr& level) {
    // Listening ends first, so events the level sends during its clean-up no longer move the
    // stack.
    listenToLevel(level, false);
    level->dispose();
}

void MainBase::disposeCurrentLevel() {
    if (!_currentLevel) return;
    auto keep = pin();
    // The local copy keeps the level alive while its clean-up runs and the member is cleared.
    LevelModulePtr level = _currentLevel;
    disposeLevel(level);
    _currentLevel.reset();
}

void MainBase::exitLevel() {
    if (!_currentLevel) return;
    if (preLevel) {
        // The next level never started: the level it was to replace goes too, so that leaving
        // leads back to the screen under both.
        LevelModulePtr previous = std::move(preLevel);
        preLevel.reset();
        // With a list, A and an unstarted B on the stack, this removes A and the pop below removes
        // B, which leaves the list on top.
        uiStack->splice(uiStack->length() - 2, 1);
        disposeLevel(previous);
    }
    uiStack->pop(1, eng::guarded(this, [this] { disposeCurrentLevel(); }));
}

bool MainBase::isLastLevel() const { return _currentLevel && !levels.empty() && levels.back() == _currentLevel; }

void MainBase::nextLevel() {
    if (_currentSmartGame) throw eng::GameError(NEXT_DURING_SMART_GAME);
    if (!_currentLevel) throw eng::GameError(NEXT_OUTSIDE_LEVEL);
    auto it = std::find(levels.begin(), levels.end(), _currentLevel);
    // On the last level the request does nothing.
    if (it == levels.end() || std::next(it) == levels.end()) return;
    LevelModulePtr following = *std::next(it);
    // From the second of three levels, preLevel becomes the second and the third is entered.
    // _currentLevel has to be emptied first, or enterLevel() would throw. The old level is
    // disposed later, when the new one starts or is left before starting.
    preLevel = _currentLevel;
    _currentLevel.reset();
    enterLevel(following->levelID());
}

void MainBase::addSmartGame(const SmartGameModulePtr& game) {
    if (smartGames.count(game->gameID())) throw eng::GameError(DUPLICATE_SMART_GAME + game->gameID());
    game->_mainBase = this;
    smartGames[game->gameID()] = game;
}

SmartGameModulePtr MainBase::getSmartGame(const std::string& id) const {
    auto it = smartGames.find(id);
    return it == smartGames.end() ? nullptr : it->second;
}

// _currentLevel is left alone, so a mini-game can lie on top of the level that opened it.
void MainBase::enterSmartGame(const std::string& id) {
    if (_currentSmartGame) throw eng::GameError(SMART_GAME_NOT_REMOVED + _currentSmartGame->gameID());
    SmartGameModulePtr game = getSmartGame(id);
    if (!game) throw eng::GameError(NO_SMART_GAME + id);
    _currentSmartGame = game;
    game->addEventListener(GameEvent::SMART_GAME_START, eng::on(this, &MainBase::onSmartGameEvent));
    game->addEventListener(GameEvent::SMART_GAME_EXIT, eng::on(this, &MainBase::onSmartGameEvent));
    uiStack->push(createSmartGamePushUI(game));
}

PushUIBasePtr MainBase::createSmartGamePushUI(const SmartGameModulePtr& game) {
    return std::make_shared<PushUIBySliding>(game, false);
}

void MainBase::onSmartGameEvent(eng::Event& e) {
    if (e.type() == GameEvent::SMART_GAME_EXIT) exitSmartGame();
}

void MainBase::exitSmartGame() {
    if (!_currentSmartGame) return;
    // The disposal waits for the pop's callback, so the game's document is still there until then.
    uiStack->pop(1, eng::guarded(this, [this] { disposeCurrentSmartGame(); }));
}

void MainBase::disposeCurrentSmartGame() {
    if (!_currentSmartGame) return;
    auto keep = pin();
    SmartGameModulePtr game = _currentSmartGame;
    game->removeEventListener(GameEvent::SMART_GAME_START, eng::on(this, &MainBase::onSmartGameEvent));
    game->removeEventListener(GameEvent::SMART_GAME_EXIT, eng::on(this, &MainBase::onSmartGameEvent));
    try {
        // _currentSmartGame is still set during this call, so code reached from it that enters
        // another mini-game or the next level gets an exception.
        game->dispose();
    } catch (...) {
        // Cleared on failure as well. Otherwise each later enterSmartGame() would throw
        // SMART_GAME_NOT_REMOVED.
        _currentSmartGame.reset();
        throw;
    }
    _currentSmartGame.reset();
}

void MainBase::push(const eng::DisplayObjectPtr& screen, bool uiToBitmap, StackCallback callback) {
    uiStack->push(std::make_shared<PushUIBySliding>(screen, uiToBitmap), std::move(callback));
}

void MainBase::pop(int count, StackCallback callback) { uiStack->pop(count, std::move(callback)); }

}  // namespace tc
