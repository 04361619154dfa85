/*
 * Runs named callbacks on each tick of its own timer, which starts in the constructor and stops in
 * dispose.
 */
#include "manager/TimerManager.h"

#include "engine/events/Listener.h"
#include "engine/time/Timer.h"

namespace tc {

TimerManager::TimerManager() : _timer(std::make_shared<eng::Timer>(1000, 0)) {
    _timer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &TimerManager::timerHandler));
    _timer->start();
}

TimerManager::~TimerManager() { dispose(); }

void TimerManager::registerCallback(const std::string& name, std::function<void()> callback) {
    // Registering a name again replaces its callback.
    _callbackDic[name] = std::move(callback);
}

void TimerManager::unRegisterCallback(const std::string& name) {
    auto it = _callbackDic.find(name);
    if (it != _callbackDic.end() && it->second) it->second = nullptr;
}

void TimerManager::dispose() {
    if (_timer) {
        _timer->stop();
        _timer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &TimerManager::timerHandler));
        _timer.reset();
    }
    _callbackDic.clear();
}

void TimerManager::timerHandler(eng::TimerEvent&) {
    // The copy keeps the loop valid when a callback changes the map; a name unregistered during a
    // tick is still called in that tick.
    auto callbacks = _callbackDic;
    for (auto& [name, cb] : callbacks)
        if (cb) cb();
}

}  // namespace tc
