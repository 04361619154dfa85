#include "game/LevelModule.h"

#include "api/UtilsAPI.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"
#include "game/GameEvent.h"
#include "game/MainBase.h"
#include "game/SmartGameModule.h"
#include "layout/GameInfo.h"
#include "utils/GameUtils.h"

namespace tc {

LevelModule::LevelModule(std::string levelID, std::string moduleFileName)
    : LoaderModule(std::move(moduleFileName)), _levelID(std::move(levelID)) {}

void LevelModule::setContent(const GameModuleBasePtr& document) {
    LoaderModule::setContent(document);
    document->addEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
    GameEvent start(GameEvent::LEVEL_START);
    dispatchEvent(start);
}

void LevelModule::onLevelComplete(eng::Event&) {
    if (!_content) return;
    int played = static_cast<int>(eng::FrameLoop::instance().now()) - moduleStartTime;
    UtilsAPI::track(TRACK_KEY,
                    eng::Value::record({{"id", _content->moduleID()}, {"value", GameUtils::formatTrackTime(played)}}),
                    true);
}

void LevelModule::quit() {
    if (!_content) return;
    auto doc = _content;
    GameEvent quitEvent(GameEvent::LEVEL_QUIT);
    doc->dispatchEvent(quitEvent);
}

void LevelModule::loadFailed() {
    // No document can say it: the module says it for it, as the level's home button would.
    GameEvent quitEvent(GameEvent::LEVEL_QUIT);
    dispatchEvent(quitEvent);
}

void LevelModule::dispose() {
    if (_content) _content->removeEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
    LoaderModule::dispose();
}

void LevelModule::__enterSmartGame__(const std::string& gameID, SmartGameCallback callback,
                                     std::optional<std::string> actionID) {
    if (GameInfo::debug()) {
        if (callback) callback(true);
        return;
    }
    MainBase* main = mainBase();
    auto game = main ? main->getSmartGame(gameID) : nullptr;
    if (!game) {
        UtilsAPI::showInfo(NO_SMART_GAME_MESSAGE + gameID, MESSAGE_MS);
        return;
    }
    game->actionID = std::move(actionID);
    if (callback) {
        // The answer runs as the level's own code, and never after the level has been unloaded.
        eng::ScopePtr levelScope = eng::Scope::current();
        game->resultCallBack = [levelScope, callback = std::move(callback)](bool won) {
            if (levelScope->cancelled()) return;
            eng::ScopeGuard asLevel(levelScope);
            callback(won);
        };
    } else {
        game->resultCallBack = nullptr;
    }
    main->enterSmartGame(gameID);
}

}  // namespace tc
