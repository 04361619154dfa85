#include "game/LevelModule.h"

#include <algorithm>
#include <cctype>

#include "api/UtilsAPI.h"
#include "engine/display/MouseEvent.h"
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

namespace {
bool holdsHome(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("home") != std::string::npos;
}

bool namedHome(const eng::DisplayObject& o) { return holdsHome(o.name()) || holdsHome(o.className()); }
}  // namespace

void LevelModule::setContent(const GameModuleBasePtr& document) {
    LoaderModule::setContent(document);
    _left = false;
    listenToDocument(document, true);
    GameEvent start(GameEvent::LEVEL_START);
    dispatchEvent(start);
}

void LevelModule::listenToDocument(const GameModuleBasePtr& document, bool on) {
    if (!document) return;
    if (on) {
        document->addEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
        document->addEventListener(GameEvent::LEVEL_QUIT, eng::on(this, &LevelModule::onDocumentQuit));
        return;
    }
    document->removeEventListener(GameEvent::LEVEL_COMPLETE, eng::on(this, &LevelModule::onLevelComplete));
    document->removeEventListener(GameEvent::LEVEL_QUIT, eng::on(this, &LevelModule::onDocumentQuit));
    document->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onClickAfterCompletion));
}

void LevelModule::onDocumentQuit(eng::Event&) { _left = true; }

void LevelModule::onClickAfterCompletion(eng::Event& e) {
    if (_left || !_content) return;
    for (auto* o = dynamic_cast<eng::DisplayObject*>(e.target()); o && o != _content.get(); o = o->parentRaw()) {
        if (!namedHome(*o)) continue;
        _left = true;
        auto keep = pin();
        GameEvent quitEvent(GameEvent::LEVEL_QUIT);
        dispatchEvent(quitEvent);
        return;
    }
}

void LevelModule::onLevelComplete(eng::Event&) {
    if (!_content) return;
    _content->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelModule::onClickAfterCompletion));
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
    listenToDocument(_content, false);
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
