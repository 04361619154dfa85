/*
 * Records how a loaded mini-game ended and delivers that outcome when the module is taken down.
 * The document's success and fail events both lead to onResult, which stores the flag and, while
 * there is content, sends an analytics record; dispose later passes the flag to the level's
 * callback. A failed load sends the exit event with the flag set to false.
 */
#include "game/SmartGameModule.h"

#include "api/UtilsAPI.h"
#include "engine/time/FrameLoop.h"
#include "game/GameEvent.h"
#include "utils/GameUtils.h"

namespace tc {

SmartGameModule::SmartGameModule(std::string gameID, std::string moduleFileName)
    : LoaderModule(std::move(moduleFileName)), _gameID(std::move(gameID)) {}

void SmartGameModule::setContent(const GameModuleBasePtr& document) {
    LoaderModule::setContent(document);
    document->addEventListener(GameEvent::SMART_GAME_SUCCESS, eng::on(this, &SmartGameModule::onResult));
    document->addEventListener(GameEvent::SMART_GAME_FAIL, eng::on(this, &SmartGameModule::onResult));
}

void SmartGameModule::onResult(eng::Event& e) {
    // A later event replaces the earlier result: a fail followed by a success ends as won.
    _result = e.type() == GameEvent::SMART_GAME_SUCCESS;
    if (!_content) return;
    int played = static_cast<int>(eng::FrameLoop::instance().now()) - moduleStartTime;
    UtilsAPI::track(TRACK_KEY,
                    eng::Value::record({{"id", _content->moduleID()},
                                        {"value", GameUtils::formatTrackTime(played)},
                                        {"action", actionID ? eng::Value(*actionID) : eng::Value()},
                                        {"result", _result}}),
                    true);
}

void SmartGameModule::loadFailed() {
    // The mini-game cannot be played: it ends as lost.
    _result = false;
    GameEvent exitEvent(GameEvent::SMART_GAME_EXIT);
    dispatchEvent(exitEvent);
}

void SmartGameModule::dispose() {
    // The listeners come off before the base class is disposed, while _content can still be
    // reached.
    if (_content) {
        _content->removeEventListener(GameEvent::SMART_GAME_SUCCESS, eng::on(this, &SmartGameModule::onResult));
        _content->removeEventListener(GameEvent::SMART_GAME_FAIL, eng::on(this, &SmartGameModule::onResult));
    }
    actionID.reset();
    if (resultCallBack) {
        // Moved out and cleared before the call, so a dispose made from inside the callback cannot
        // run it twice.
        SmartGameCallback callback = std::move(resultCallBack);
        resultCallBack = nullptr;
        try {
            callback(_result);
        } catch (...) {
            // The level's error is its own; the mini-game is taken down all the same.
            LoaderModule::dispose();
            throw;
        }
    }
    LoaderModule::dispose();
}

}  // namespace tc
