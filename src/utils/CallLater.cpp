/*
 * Defers calls to a coming frame through two lists: keyed calls, which all run in the next pass,
 * and a queue that gives up one call per pass. Adding to either starts the frame listener, and
 * onFrame takes it off once both are empty. Every deferred call goes through run, which checks its
 * object and scope first.
 */
#include "utils/CallLater.h"

#include <algorithm>

#include "engine/time/ErrorBoundary.h"

namespace tc {

CallLater::CallLater(bool pushIsExecute) : pushIsExecute(pushIsExecute), _frameSource(std::make_shared<eng::Sprite>()) {}

CallLater::~CallLater() { stopListening(); }

CallLater& CallLater::instance() {
    static const std::shared_ptr<CallLater> shared = std::make_shared<CallLater>(false);
    return *shared;
}

CallLater::Call CallLater::makeCall(std::function<void()> fn, std::weak_ptr<void> life) {
    Call c;
    c.fn = std::move(fn);
    // An empty weak pointer also reports itself expired, so this flag marks the calls that have an
    // object to check.
    c.hasLife = !life.expired();
    c.life = std::move(life);
    c.scope = eng::Scope::current();
    return c;
}

void CallLater::addLater(const void* owner, std::string key, std::function<void()> fn, std::weak_ptr<void> life) {
    Call c = makeCall(std::move(fn), std::move(life));
    c.owner = owner;
    c.key = std::move(key);
    auto it = std::find_if(_laterFunMap.begin(), _laterFunMap.end(),
                           [&](const Call& p) { return p.owner == c.owner && p.key == c.key; });
    // A repeated call takes the place of the pending one, so it keeps its position in the order
    // while its function, object and scope are the new ones.
    if (it != _laterFunMap.end()) *it = std::move(c);
    else _laterFunMap.push_back(std::move(c));
    listen();
}

void CallLater::push(std::function<void()> fn, std::weak_ptr<void> life) {
    // In this mode the call runs at once in the caller's scope and never enters the queue.
    if (pushIsExecute) {
        fn();
        return;
    }
    _callLaterStack.push_back(makeCall(std::move(fn), std::move(life)));
    listen();
}

void CallLater::clearCallLater() { _laterFunMap.clear(); }
void CallLater::clearCallLaterStack() { _callLaterStack.clear(); }

bool CallLater::isListening() const { return _frameSource->hasEventListener(eng::Event::ENTER_FRAME); }

void CallLater::listen() {
    // Under the app's scope: the listener serves every module, whichever made the first call.
    eng::ScopeGuard guard(eng::Scope::root());
    // Taken off and put back, so the frame loop tracks the source again even after a reset of it.
    stopListening();
    _frameSource->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &CallLater::onFrame));
}

void CallLater::stopListening() { _frameSource->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &CallLater::onFrame)); }

void CallLater::run(Call& call) {
    if (call.hasLife && call.life.expired()) return;
    eng::ScopePtr scope = call.scope.lock();
    if (!scope || scope->cancelled()) return;
    eng::ErrorBoundary::run("a next-frame call", [&] {
        eng::ScopeGuard guard(scope);
        call.fn();
    });
}

void CallLater::onFrame(eng::Event&) {
    std::vector<std::pair<const void*, std::string>> due;
    // The keys are copied first because calls may register others. A new key waits for the next
    // frame, but a call renewed while still due in this pass runs now with its new arguments.
    for (const auto& c : _laterFunMap) due.emplace_back(c.owner, c.key);
    for (const auto& [owner, key] : due) {
        auto it = std::find_if(_laterFunMap.begin(), _laterFunMap.end(), [&owner = owner, &key = key](const Call& p) { return p.owner == owner && p.key == key; });
        // An earlier call in this pass may have cleared the list.
        if (it == _laterFunMap.end()) continue;
        // Moved out and erased before it runs, since the call itself may change the vector.
        Call call = std::move(*it);
        _laterFunMap.erase(it);
        run(call);
    }
    if (!_callLaterStack.empty()) {
        // Three queued calls take three frames; a dropped one uses up its frame too.
        Call call = std::move(_callLaterStack.front());
        _callLaterStack.erase(_callLaterStack.begin());
        run(call);
    }
    // Tested after the calls have run, so work they added keeps the listener on.
    if (_callLaterStack.empty() && _laterFunMap.empty()) stopListening();
}

}  // namespace tc
