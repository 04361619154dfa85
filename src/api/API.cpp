/*
 * Connects the game to a host function that may appear in its slot only after the game has
 * started. The first request or query starts a timed search, and until it succeeds, requests and
 * ready callbacks wait in the shared Bridge. Once the function is found, the init request, the
 * waiting callbacks and the queued requests go out in that order.
 */
#include "api/API.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/device/HostSlot.h"
#include "engine/events/Listener.h"
#include "engine/time/Scope.h"
#include "engine/time/Timer.h"

namespace tc {

namespace {

// started lets the search begin once, isReady marks a found host, and gaveUp switches on the queue
// limit. The two optionals stay empty until something has to wait, and are emptied again on
// delivery.
struct Bridge {
    eng::Value apiFun;
    bool isReady = false;
    bool started = false;
    bool gaveUp = false;
    std::shared_ptr<eng::Timer> detectAPIFunTimer;
    std::optional<std::vector<ReadyCallback>> readyCallbacks;
    std::optional<std::deque<std::pair<std::string, eng::Value>>> apiCallStack;
    std::vector<APICallHandler> apiCallHandlers;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

void dropTimer() {
    auto& b = bridge();
    if (!b.detectAPIFunTimer) return;
    b.detectAPIFunTimer->stop();
    b.detectAPIFunTimer->removeAllEventListeners();
    b.detectAPIFunTimer.reset();
}

// Drops the oldest requests first. It loops because the queue may grow past the limit while the
// search runs, so giving up can have many to remove.
void trimQueue() {
    auto& q = bridge().apiCallStack;
    while (q && q->size() > API::MAX_QUEUED_REQUESTS) q->pop_front();
}

}  // namespace

std::string API::version() {
    ensureStarted();
    return "3.3";
}

bool API::isReady() {
    ensureStarted();
    return bridge().isReady;
}

void API::ensureStarted() {
    auto& b = bridge();
    if (b.started) return;
    // Set before the search, because host code or a ready callback may call back into API and must
    // not start a second one.
    b.started = true;
    {
        // The search belongs to the whole run, not to the module that happened to start it.
        eng::ScopeGuard g(eng::Scope::root());
        b.detectAPIFunTimer = std::make_shared<eng::Timer>(SEARCH_INTERVAL_MS, SEARCH_TICKS);
        auto* t = b.detectAPIFunTimer.get();
        t->addEventListener(eng::TimerEvent::TIMER, eng::on(t, "detect", [](eng::Event& e) {
                                if (auto* te = dynamic_cast<eng::TimerEvent*>(&e)) onDetectTick(*te);
                            }));
        t->addEventListener(eng::TimerEvent::TIMER_COMPLETE, eng::on(t, "gaveUp", [](eng::Event&) {
                                auto& br = bridge();
                                if (br.isReady) return;
                                br.gaveUp = true;
                                trimQueue();
                                dropTimer();
                            }));
        t->start();
    }
    // Looks at once, so a host that is already there is used without waiting for the first tick.
    detectAPIFun();
    if (b.isReady) dropTimer();
}

void API::onDetectTick(eng::TimerEvent&) {
    detectAPIFun();
    if (bridge().isReady) dropTimer();
}

eng::Value API::callHost(const std::string& name, const eng::Value& data) {
    // A host that throws must not take the game down; its answer is then none.
    try {
        return bridge().apiFun.call({eng::Value(name), data});
    } catch (const std::exception&) {
        // An empty Value can therefore mean a failed call as well as an empty answer.
        return {};
    }
}

void API::detectAPIFun() {
    auto& b = bridge();
    if (b.isReady) return;
    eng::Value fn = eng::HostSlot::get(SLOT_NAME);
    if (!fn.isCallback()) return;
    // Set before anything is sent, so a ready callback that calls addAPICall reaches the host
    // directly, ahead of the requests still queued.
    b.isReady = true;
    b.apiFun = fn;
    callHost(INIT_REQUEST, eng::Value::record({{"version", eng::Value(std::string("3.3"))}}));
    if (b.readyCallbacks) {
        // Moved to a local first, so the loop does not depend on shared state that a callback
        // could change.
        auto callbacks = std::move(*b.readyCallbacks);
        b.readyCallbacks.reset();
        for (const auto& cb : callbacks) {
            try {
                (*cb)();
            } catch (const std::exception&) {
                // One failing callback stops neither the others nor the queue.
            }
        }
    }
    if (b.apiCallStack) {
        auto queue = std::move(*b.apiCallStack);
        b.apiCallStack.reset();
        // Observers are not told here; addAPICall told them when the request was queued.
        for (const auto& [name, data] : queue) callHost(name, data);
    }
}

void API::registerAPIReadyCallback(const ReadyCallback& callback) {
    if (!callback || !*callback) return;
    ensureStarted();
    auto& b = bridge();
    // A late caller runs at once and is not stored; an exception it throws goes to that caller.
    if (b.isReady) {
        (*callback)();
        return;
    }
    if (!b.readyCallbacks) b.readyCallbacks.emplace();
    if (std::find(b.readyCallbacks->begin(), b.readyCallbacks->end(), callback) == b.readyCallbacks->end())
        b.readyCallbacks->push_back(callback);
}

void API::registerAPIReadyCallback(std::function<void()> callback) {
    if (!callback) return;
    // std::function objects cannot be compared with each other, so the function is wrapped in a
    // handle that the duplicate test can compare.
    registerAPIReadyCallback(makeReadyCallback(std::move(callback)));
}

void API::notifyHandlers(const std::string& name) {
    // Works on a copy, so a handler may add or remove handlers meanwhile; one removed during the
    // round still hears this request.
    auto handlers = bridge().apiCallHandlers;
    for (const auto& h : handlers) {
        try {
            (*h)(name);
        } catch (const std::exception&) {
            // A failing observer keeps the request from none of the others.
        }
    }
}

void API::addAPICall(const std::string& name, eng::Value data) {
    ensureStarted();
    auto& b = bridge();
    if (b.isReady) {
        callHost(name, data);
    } else {
        if (!b.apiCallStack) b.apiCallStack.emplace();
        b.apiCallStack->emplace_back(name, std::move(data));
        // Trimmed after adding, so the newest request stays and the oldest goes.
        if (b.gaveUp) trimQueue();
    }
    notifyHandlers(name);
}

eng::Value API::apiCall(const std::string& name, eng::Value data) {
    ensureStarted();
    // The caller wants an answer now, so a request made too early is neither queued nor shown to
    // observers.
    if (!bridge().isReady) return {};
    eng::Value result = callHost(name, data);
    notifyHandlers(name);
    return result;
}

void API::API_internal::addAPICallHandler(const APICallHandler& handler) {
    if (!handler || !*handler) return;
    ensureStarted();
    auto& list = bridge().apiCallHandlers;
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void API::API_internal::removeAPICallHandler(const APICallHandler& handler) {
    ensureStarted();
    auto& list = bridge().apiCallHandlers;
    auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}

void API::resetForTests() {
    // The old timer is stopped before the state is replaced, so none of its ticks reach the fresh
    // Bridge.
    dropTimer();
    bridge() = Bridge{};
}

std::size_t API::queuedCountForTests() {
    auto& q = bridge().apiCallStack;
    return q ? q->size() : 0;
}

}  // namespace tc
