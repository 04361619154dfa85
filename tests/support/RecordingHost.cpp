/*
 * Plays the host with one callback, which logs a request and then fails or answers it by name.
 * Installing puts that callback into the host slot; the query methods read the log, and callBack
 * runs a handler taken from it. Log, answers and flags live in a shared State that the lambdas
 * hold weakly, so a call arriving after destruction does nothing.
 */
#include "support/RecordingHost.h"

#include <stdexcept>

#include "engine/device/HostSlot.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

namespace test {

namespace {
constexpr const char* SLOT = "__gob_rix_api__";
}

struct RecordingHost::State {
    std::vector<Request> requests;
    std::map<std::string, Answer> answers;
    std::map<std::string, bool> failing;
    eng::Value function;
    bool installed = false;
};

RecordingHost::RecordingHost() : _state(std::make_shared<State>()) {
    // A strong pointer would make State own a callback that owns State, and neither would be
    // freed.
    std::weak_ptr<State> weak = _state;
    _state->function = eng::Value(eng::Callback([weak](const eng::ValueList& args) -> eng::Value {
        auto s = weak.lock();
        if (!s) return {};
        Request r;
        r.name = args.empty() ? std::string() : args[0].asText();
        r.data = args.size() > 1 ? args[1] : eng::Value();
        r.time = eng::FrameLoop::instance().now();
        // Logged before the failure check, so a request that throws still shows up in requests()
        // and count().
        s->requests.push_back(r);
        if (s->failing.count(r.name)) throw std::runtime_error("host failure on " + r.name);
        auto it = s->answers.find(r.name);
        return it == s->answers.end() ? eng::Value() : it->second(r.data);
    }));
}

RecordingHost::~RecordingHost() { uninstall(); }

void RecordingHost::install() {
    eng::HostSlot::set(SLOT, _state->function);
    _state->installed = true;
}

void RecordingHost::installAt(double ms) {
    std::weak_ptr<State> weak = _state;
    eng::ScopeGuard g(eng::Scope::root());
    auto& loop = eng::FrameLoop::instance();
    // ms is a point in loop time, while callLater takes a delay: at time 200, installAt(500) waits
    // 300.
    loop.callLater(ms - loop.now(), [weak] {
        if (auto s = weak.lock()) {
            eng::HostSlot::set(SLOT, s->function);
            s->installed = true;
        }
    });
}

void RecordingHost::uninstall() {
    if (!_state->installed) return;
    // The slot is emptied only if it still holds this host's function, so one set later by another
    // host stays.
    if (eng::HostSlot::get(SLOT) == _state->function) eng::HostSlot::remove(SLOT);
    _state->installed = false;
}

bool RecordingHost::installed() const { return _state->installed; }

void RecordingHost::answer(const std::string& name, eng::Value value) {
    _state->answers[name] = [value](const eng::Value&) { return value; };
}

void RecordingHost::answer(const std::string& name, Answer fn) { _state->answers[name] = std::move(fn); }

void RecordingHost::failOn(const std::string& name) { _state->failing[name] = true; }

const std::vector<RecordingHost::Request>& RecordingHost::requests() const { return _state->requests; }

std::vector<std::string> RecordingHost::names() const {
    std::vector<std::string> out;
    for (const auto& r : _state->requests) out.push_back(r.name);
    return out;
}

std::vector<RecordingHost::Request> RecordingHost::requestsNamed(const std::string& name) const {
    std::vector<Request> out;
    for (const auto& r : _state->requests)
        if (r.name == name) out.push_back(r);
    return out;
}

int RecordingHost::count(const std::string& name) const { return static_cast<int>(requestsNamed(name).size()); }

const RecordingHost::Request& RecordingHost::last(const std::string& name) const {
    // Searches from the newest end. The returned reference points into the log, so a further
    // request or clear() can invalidate it.
    for (auto it = _state->requests.rbegin(); it != _state->requests.rend(); ++it)
        if (it->name == name) return *it;
    throw std::runtime_error("the host received no " + name);
}

void RecordingHost::clear() { _state->requests.clear(); }

eng::Value RecordingHost::callBack(const std::string& name, const eng::ValueList& args) {
    // The handler is held in a local Value because running it may send new requests, which can
    // reallocate the log.
    eng::Value handler = last(name).data["handler"];
    if (!handler.isCallback()) throw std::runtime_error(name + " carried no handler");
    return handler.call(args);
}

}  // namespace test
