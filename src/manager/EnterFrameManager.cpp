/*
 * Runs named callbacks on each frame event of a stage, from construction until dispose, which lets
 * go of the stage and empties the map.
 */
#include "manager/EnterFrameManager.h"

#include "engine/display/Stage.h"
#include "engine/events/Listener.h"

namespace tc {

EnterFrameManager::EnterFrameManager(std::shared_ptr<eng::Stage> stage) : _stage(std::move(stage)) {
    if (_stage) _stage->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &EnterFrameManager::enterFrameHandler));
}

EnterFrameManager::~EnterFrameManager() { dispose(); }

void EnterFrameManager::registerCallback(const std::string& name, std::function<void()> callback) {
    _callbackDic[name] = std::move(callback);
}

void EnterFrameManager::unRegisterCallback(const std::string& name) {
    auto it = _callbackDic.find(name);
    if (it != _callbackDic.end() && it->second) it->second = nullptr;
}

// A second call, such as the destructor's, finds no stage and does nothing more.
void EnterFrameManager::dispose() {
    if (_stage) {
        _stage->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &EnterFrameManager::enterFrameHandler));
        _stage.reset();
    }
    _callbackDic.clear();
}

void EnterFrameManager::enterFrameHandler(eng::Event&) {
    // Walks a copy, so callbacks may register or unregister names meanwhile; such changes count
    // from the next frame.
    auto callbacks = _callbackDic;
    for (auto& [name, cb] : callbacks)
        if (cb) cb();
}

}  // namespace tc
