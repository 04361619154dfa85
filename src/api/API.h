#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace eng {
class Timer;
class TimerEvent;
}

namespace tc {

// A function with an identity: registering the same handle twice counts once.
using ReadyCallback = std::shared_ptr<const std::function<void()>>;
using APICallHandler = std::shared_ptr<const std::function<void(const std::string&)>>;

inline ReadyCallback makeReadyCallback(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}
inline APICallHandler makeAPICallHandler(std::function<void(const std::string&)> fn) {
    return std::make_shared<const std::function<void(const std::string&)>>(std::move(fn));
}

// The only road to the host's service function. The host fills the named slot "__gob_rix_api__";
// the bridge looks for it once at first use and then every 100 ms, 101 times in all. Requests
// made before it is found wait in a queue (queued style) or answer none (synchronous style).
class API {
public:
    static constexpr const char* SLOT_NAME = "__gob_rix_api__";
    static constexpr const char* INIT_REQUEST = "PLOVANTI_API_INIT";
    static constexpr int SEARCH_INTERVAL_MS = 100;
    static constexpr int SEARCH_TICKS = 100;
    // Requests kept while the host never comes; the oldest are dropped beyond this.
    static constexpr std::size_t MAX_QUEUED_REQUESTS = 1000;

    // Runs at once (every time) when the host is already found; otherwise waits, once per handle.
    static void registerAPIReadyCallback(const ReadyCallback& callback);
    // A plain function gets a fresh identity, so it is never taken for an earlier one.
    static void registerAPIReadyCallback(std::function<void()> callback);
    static bool isReady();
    static std::string version();

    // Observers of outgoing requests, for framework code that opens this scope explicitly.
    struct API_internal {
        static void addAPICallHandler(const APICallHandler& handler);
        static void removeAPICallHandler(const APICallHandler& handler);
    };

    // Tests only: forget the host, the queue, the callbacks, the observers and the search.
    static void resetForTests();
    // Tests only: how many requests wait in the queue.
    static std::size_t queuedCountForTests();

private:
    friend class UtilsAPI;
    friend class AdAPI;
    friend class AppWallAPI;

    // Queued style: sent now when the host is found, else kept; observers are told either way.
    static void addAPICall(const std::string& name, eng::Value data = {});
    // Synchronous style: the host's answer, or none (nothing sent, nobody told) without a host.
    static eng::Value apiCall(const std::string& name, eng::Value data = {});

    static void ensureStarted();
    static void detectAPIFun();
    static void onDetectTick(eng::TimerEvent& e);
    static void notifyHandlers(const std::string& name);
    static eng::Value callHost(const std::string& name, const eng::Value& data);
};

}  // namespace tc
