/*
 * Tests the bridge that carries named requests from the game to a host function kept in a slot.
 * The first use starts a search on simulated time, with one check at once and then one per 100 ms
 * tick until about ten seconds have passed. When the host is found, it gets the init request, then
 * the ready callbacks run, then the queue is sent in order. Queued requests wait for that moment,
 * while synchronous ones made earlier are dropped. The tests move the clock through the harness
 * and read the outcome from the recording host and a log.
 */
#include "api/API.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "api/AdAPI.h"
#include "api/UtilsAPI.h"
#include "engine/device/HostSlot.h"
#include "engine/time/FrameLoop.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::API;
using Names = std::vector<std::string>;

class APITest : public ::testing::Test {
protected:
    test::GameHarness h;
    test::RecordingHost& host = h.host();
    std::vector<std::string> log;

    // Returns a handle that a test can keep and register again, which is how the bridge can tell
    // that two registrations are the same callback.
    tc::ReadyCallback logging(const std::string& name) {
        return tc::makeReadyCallback([this, name] { log.push_back(name); });
    }
};

TEST_F(APITest, AHostInPlaceBeforeFirstUseIsFoundAtOnceAndTheSearchStops) {
    // This has to come before isReady(), because that call is the first use and makes the
    // immediate check.
    host.install();
    EXPECT_TRUE(API::isReady());
    ASSERT_EQ(host.names(), Names{"PLOVANTI_API_INIT"});
    EXPECT_EQ(host.requests()[0].data, eng::Value::record({{"version", eng::Value("3.3")}}));
    EXPECT_EQ(API::version(), "3.3");
    // An infinite due time means that no search timer is left pending once the host was found.
    EXPECT_TRUE(std::isinf(eng::FrameLoop::instance().nextDueTime()));
    h.advance(11000);
    EXPECT_EQ(host.names(), Names{"PLOVANTI_API_INIT"});
}

// `foundAt` is the expected time of the init request and is read only when `found` is true.
struct SearchCase : test::NamedCase {
    double installAt;
    bool found;
    double foundAt;
};

class APISearchTest : public APITest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(APISearchTest, TheHostIsLookedForEvery100MsForAboutTenSeconds) {
    const SearchCase c = GetParam();
    EXPECT_FALSE(API::isReady());  // first use at 0 ms: one check at once, then 100 ticks
    host.installAt(c.installAt);
    h.advance(20000);
    EXPECT_EQ(API::isReady(), c.found);
    if (c.found) {
        ASSERT_FALSE(host.requests().empty());
        EXPECT_EQ(host.requests()[0].name, "PLOVANTI_API_INIT");
        EXPECT_DOUBLE_EQ(host.requests()[0].time, c.foundAt);
    } else {
        EXPECT_TRUE(host.requests().empty());
    }
}

// A host is noticed at the first tick after its arrival: 50 gives 100, 5050 gives 5100. The last
// tick is at 10000, so 9999 still succeeds and 10001 does not.
INSTANTIATE_TEST_SUITE_P(InstallTimes, APISearchTest,
                         ::testing::Values(SearchCase{"at50ms", 50, true, 100}, SearchCase{"at4999ms", 4999, true, 5000},
                                           SearchCase{"at5050ms", 5050, true, 5100}, SearchCase{"at9999ms", 9999, true, 10000},
                                           SearchCase{"at10001msTooLate", 10001, false, 0},
                                           SearchCase{"at12000msTooLate", 12000, false, 0}),
                         test::CaseName());

TEST_F(APITest, AHostAt5sGetsInitThenTheReadyCallbacksThenTheQueueInOrder) {
    // The callback logs how many requests the host has had when it runs, so "after 1" shows that
    // the init went out first and the queue had not been sent yet.
    API::registerAPIReadyCallback(tc::makeReadyCallback([&] { log.push_back("ready1 after " + std::to_string(host.requests().size())); }));
    tc::UtilsAPI::showInfo("first");
    API::registerAPIReadyCallback(tc::makeReadyCallback([&] { log.push_back("ready2 after " + std::to_string(host.requests().size())); }));
    tc::AdAPI::showSceneChangeAd();
    tc::UtilsAPI::track("second");
    host.installAt(5000);

    h.advance(4999);
    EXPECT_FALSE(API::isReady());
    EXPECT_TRUE(log.empty());
    // This brings the clock to 5100. The install and a tick both fall on 5000, and going one tick
    // further covers either order of the two.
    h.advance(101);
    EXPECT_TRUE(API::isReady());
    EXPECT_EQ(log, (Names{"ready1 after 1", "ready2 after 1"}));
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_INFO", "PLOVANTI_SHOW_SCENE_CHANGE_AD",
                                   "PLOVANTI_GOOGLE_ANALYTICS"}));
    // Index 0 is the init and index 2 the advert, so the two texts queued around it sit at 1 and
    // 3.
    EXPECT_EQ(host.requests()[1].data["info"], eng::Value("first"));
    EXPECT_EQ(host.requests()[3].data["key"], eng::Value("second"));
    EXPECT_EQ(API::queuedCountForTests(), 0u);
}

TEST_F(APITest, AHostAt12sIsNeverFoundAndTheQueueWaitsForEver) {
    tc::UtilsAPI::showInfo("lost");
    bool ran = false;
    API::registerAPIReadyCallback([&] { ran = true; });
    host.installAt(12000);
    h.advance(60000);
    EXPECT_FALSE(API::isReady());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(host.requests().empty());
    // Giving up the search does not empty the queue; the request simply stays there.
    EXPECT_EQ(API::queuedCountForTests(), 1u);
}

struct SlotCase : test::NamedCase {
    eng::Value value;
};

class APISlotTest : public APITest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(APISlotTest, SomethingThatIsNotAFunctionInTheSlotCountsAsNoHost) {
    // The value is placed before the first use, so the immediate check and the later ticks all
    // meet it and must pass over it.
    eng::HostSlot::set(API::SLOT_NAME, GetParam().value);
    tc::UtilsAPI::showInfo("waiting");
    h.advance(11000);
    EXPECT_FALSE(API::isReady());
    EXPECT_EQ(API::queuedCountForTests(), 1u);
}

// The record has a field named "call", yet it is still not a function and does not count as a
// host.
INSTANTIATE_TEST_SUITE_P(NotFunctions, APISlotTest,
                         ::testing::Values(SlotCase{"text", eng::Value("host")},
                                           SlotCase{"record", eng::Value::record({{"call", eng::Value(1)}})},
                                           SlotCase{"truth", eng::Value(true)}, SlotCase{"nothing", eng::Value()}),
                         test::CaseName());

TEST_F(APITest, TheSameReadyCallbackWaitsOnceButRunsEveryTimeOnceTheHostIsThere) {
    auto cb = logging("cb");
    API::registerAPIReadyCallback(cb);
    API::registerAPIReadyCallback(cb);
    host.install();
    h.advance(100);
    EXPECT_EQ(log, Names{"cb"});
    API::registerAPIReadyCallback(cb);
    API::registerAPIReadyCallback(cb);
    // The two registrations made while waiting merged into one run. After that each registration
    // runs at once, which gives 1 + 2 = 3 entries.
    EXPECT_EQ(log, (Names{"cb", "cb", "cb"}));
}

TEST_F(APITest, InsideAReadyCallbackTheHostIsAlreadyThere) {
    tc::UtilsAPI::showInfo("old");
    // The bridge counts as ready before callbacks run, but the old queue is sent only after them.
    // A request made in here therefore overtakes "old", and the nested callback runs on the spot,
    // before "tv" is logged.
    API::registerAPIReadyCallback([&] {
        log.push_back("outer start");
        tc::UtilsAPI::showInfo("from callback");
        API::registerAPIReadyCallback([&] { log.push_back("nested"); });
        log.push_back(tc::UtilsAPI::isTV() ? "tv" : "not tv");
        log.push_back("outer end");
    });
    API::registerAPIReadyCallback(logging("second"));
    host.answer("PLOVANTI_IS_TV", eng::Value("yes"));
    host.install();
    h.advance(100);
    EXPECT_EQ(log, (Names{"outer start", "nested", "tv", "outer end", "second"}));
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_INFO", "PLOVANTI_IS_TV", "PLOVANTI_SHOW_INFO"}));
    EXPECT_EQ(host.requests()[1].data["info"], eng::Value("from callback"));
    EXPECT_EQ(host.requests()[3].data["info"], eng::Value("old"));
}

TEST_F(APITest, AFailingReadyCallbackStopsNeitherTheOthersNorTheQueue) {
    API::registerAPIReadyCallback(logging("first"));
    // The exception is contained per callback; otherwise "third" and the queued advert would never
    // get their turn.
    API::registerAPIReadyCallback([] { throw std::runtime_error("broken"); });
    API::registerAPIReadyCallback(logging("third"));
    tc::AdAPI::showSceneChangeAd();
    host.install();
    h.advance(100);
    EXPECT_EQ(log, (Names{"first", "third"}));
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_SCENE_CHANGE_AD"}));
}

TEST_F(APITest, ObserversHearQueuedRequestsWhenMadeAndSynchronousOnesOnlyWithAHost) {
    auto observer = tc::makeAPICallHandler([&](const std::string& name) { log.push_back(name); });
    // Adding the same observer twice keeps one entry, a null one is ignored, and removing one that
    // was never added has no effect. The single log entry below depends on all three.
    API::API_internal::addAPICallHandler(observer);
    API::API_internal::addAPICallHandler(observer);
    API::API_internal::addAPICallHandler(nullptr);
    API::API_internal::removeAPICallHandler(tc::makeAPICallHandler([](const std::string&) {}));

    tc::UtilsAPI::rateMe();  // synchronous without a host: nothing sent, queued or told
    tc::UtilsAPI::showInfo("hello");
    EXPECT_EQ(log, Names{"PLOVANTI_SHOW_INFO"});
    EXPECT_EQ(API::queuedCountForTests(), 1u);

    host.install();
    h.advance(100);
    EXPECT_EQ(log, Names{"PLOVANTI_SHOW_INFO"});  // neither the init nor the flush is told
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_INFO"}));

    tc::UtilsAPI::rateMe();
    EXPECT_EQ(log, (Names{"PLOVANTI_SHOW_INFO", "PLOVANTI_RATE_ME"}));
    // The request after this still goes to the host, but the log stays at two entries.
    API::API_internal::removeAPICallHandler(observer);
    tc::UtilsAPI::rateMe();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(APITest, AnObserverAddedOrRemovedDuringANotificationChangesTheNextOne) {
    auto late = tc::makeAPICallHandler([&](const std::string& n) { log.push_back("late " + n); });
    // Declared before `first`, whose lambda captures it by reference, and filled in afterwards; it
    // must hold its handler before the first notification.
    tc::APICallHandler second;
    auto first = tc::makeAPICallHandler([&](const std::string& n) {
        log.push_back("first " + n);
        API::API_internal::addAPICallHandler(late);
        API::API_internal::removeAPICallHandler(second);
    });
    second = tc::makeAPICallHandler([&](const std::string& n) { log.push_back("second " + n); });
    API::API_internal::addAPICallHandler(first);
    API::API_internal::addAPICallHandler(second);
    // Sits ahead of `late` in the second round, so hearing `late` there shows that a throwing
    // observer does not end the notification.
    auto failing = tc::makeAPICallHandler([](const std::string&) { throw std::runtime_error("observer"); });
    API::API_internal::addAPICallHandler(failing);

    tc::UtilsAPI::track("a");
    tc::UtilsAPI::track("b");
    // A notification works on the list as it stood at its start. In round one `late` is not yet
    // heard and the removed `second` still is; round two has them the other way round, and adding
    // `late` again does not double it.
    EXPECT_EQ(log, (Names{"first PLOVANTI_GOOGLE_ANALYTICS", "second PLOVANTI_GOOGLE_ANALYTICS",
                          "first PLOVANTI_GOOGLE_ANALYTICS", "late PLOVANTI_GOOGLE_ANALYTICS"}));
    EXPECT_EQ(API::queuedCountForTests(), 2u);
}

TEST_F(APITest, AHostThatThrowsNeverStopsTheBridge) {
    // The three failures hit different paths: the init, the sending of the queue, and a
    // synchronous query.
    host.failOn("PLOVANTI_API_INIT");
    host.failOn("PLOVANTI_SHOW_INFO");
    host.failOn("PLOVANTI_PLATFORM_ID");
    bool ready = false;
    API::registerAPIReadyCallback([&] { ready = true; });
    tc::UtilsAPI::showInfo("one");
    tc::UtilsAPI::track("two");
    host.install();
    h.advance(100);
    EXPECT_TRUE(ready);
    // The request after the failing one is still sent, so one exception costs no more than its own
    // request.
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_INFO", "PLOVANTI_GOOGLE_ANALYTICS"}));
    // A synchronous call that throws reads like one without an answer.
    EXPECT_EQ(tc::UtilsAPI::platformID(), std::nullopt);
    EXPECT_NO_THROW(tc::UtilsAPI::showInfo("three"));
}

TEST_F(APITest, TheQueueKeptAfterTheSearchGivesUpHoldsOnlyTheNewest1000) {
    for (int i = 0; i < 1500; ++i) tc::UtilsAPI::track("early");
    h.advance(5000);
    EXPECT_EQ(API::queuedCountForTests(), 1500u);  // still searching: nothing is dropped
    // Now at 11000 ms, past the last tick. The limit is applied when the search ends, which cuts
    // 1500 down to MAX_QUEUED_REQUESTS, and later additions keep it there.
    h.advance(6000);
    EXPECT_EQ(API::queuedCountForTests(), tc::API::MAX_QUEUED_REQUESTS);
    for (int i = 0; i < 10; ++i) tc::UtilsAPI::track("late");
    EXPECT_EQ(API::queuedCountForTests(), tc::API::MAX_QUEUED_REQUESTS);
}

TEST_F(APITest, EverythingQueuedWhileSearchingReachesAHostFoundLate) {
    for (int i = 0; i < 1500; ++i) tc::UtilsAPI::track("early");
    // The host arrives before the search gives up, so the limit has not been applied and all 1500
    // requests get through.
    host.installAt(9000);
    h.advance(10000);
    EXPECT_EQ(host.count("PLOVANTI_GOOGLE_ANALYTICS"), 1500);
}

}  // namespace
