/*
 * Checks the general utility calls in both directions. Requests that go through the queue are
 * compared field by field with what the host receives. Synchronous queries are tested for how they
 * read the host's answer, and for their fallback when no host is there. Handlers given to the host
 * are called back through it to show that they arrive intact.
 */
#include "api/UtilsAPI.h"

#include <gtest/gtest.h>

#include <functional>

#include "api/API.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::UtilsAPI;
using eng::Value;

class UtilsAPITest : public ::testing::Test {
protected:
    test::GameHarness h;
    test::RecordingHost& host = h.host();

    void ready() {
        host.install();
        h.advance(100);  // found at once, or by the next search tick
        ASSERT_TRUE(tc::API::isReady());
        // Without this the init request would be counted too, and the check for exactly one
        // request would fail.
        host.clear();
    }
};

// The call is stored as a function because it may only run inside the test, after the host is in
// place.
struct RecordCase : test::NamedCase {
    std::function<void()> call;
    const char* request;
    Value data;
};

class UtilsAPIRecordTest : public UtilsAPITest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(UtilsAPIRecordTest, EachQueuedRequestCarriesExactlyItsFields) {
    ready();
    GetParam().call();
    ASSERT_EQ(host.requests().size(), 1u);
    EXPECT_EQ(host.requests()[0].name, GetParam().request);
    // Whole records are compared, so an extra or a missing field fails just as a wrong value does.
    EXPECT_EQ(host.requests()[0].data, GetParam().data);
}

// Optional parts left out by the caller are sent as empty values and not dropped from the record,
// as with "noLabel", "handler" and "extraData". Cancelling id 0 still sends a record with that id,
// whereas cancelling everything sends no record at all, so 0 is not mistaken for a missing id. The
// short calls also fix the defaults: a delay of 3000, the label "YES", and false for "toGobrix".
INSTANTIATE_TEST_SUITE_P(
    Requests, UtilsAPIRecordTest,
    ::testing::Values(
        RecordCase{"showInfoDefault", [] { UtilsAPI::showInfo("hi"); }, "PLOVANTI_SHOW_INFO",
                   Value::record({{"info", Value("hi")}, {"delay", Value(3000)}})},
        RecordCase{"showInfoLong", [] { UtilsAPI::showInfo("", 10000); }, "PLOVANTI_SHOW_INFO",
                   Value::record({{"info", Value("")}, {"delay", Value(10000)}})},
        RecordCase{"trackKeyAlone", [] { UtilsAPI::track("__startAPI"); }, "PLOVANTI_GOOGLE_ANALYTICS",
                   Value::record({{"key", Value("__startAPI")}, {"data", Value()}, {"toGobrix", Value(false)}})},
        RecordCase{"trackUsage", [] { UtilsAPI::track("uappwall_init", Value(), true); }, "PLOVANTI_GOOGLE_ANALYTICS",
                   Value::record({{"key", Value("uappwall_init")}, {"data", Value()}, {"toGobrix", Value(true)}})},
        RecordCase{"alertDefaults", [] { UtilsAPI::alert("t", "m"); }, "PLOVANTI_BASE_ALERT",
                   Value::record({{"title", Value("t")},
                                  {"message", Value("m")},
                                  {"yesLabel", Value("YES")},
                                  {"noLabel", Value()},
                                  {"handler", Value()}})},
        RecordCase{"notification", [] { UtilsAPI::setLocalNotification(7, 1.5, "t", "m"); }, "PLOVANTI_BASE_ADD_LN",
                   Value::record({{"id", Value(7)},
                                  {"seconds", Value(1.5)},
                                  {"title", Value("t")},
                                  {"message", Value("m")},
                                  {"alertLabel", Value()},
                                  {"extraData", Value()}})},
        RecordCase{"cancelOne", [] { UtilsAPI::cancelLocalNotification(0); }, "PLOVANTI_BASE_CANCEL_LN",
                   Value::record({{"id", Value(0)}})},
        RecordCase{"cancelAll", [] { UtilsAPI::cancelAllLocalNotification(); }, "PLOVANTI_BASE_CANCEL_LN", Value()},
        RecordCase{"shortcut", [] { UtilsAPI::createShortcut("n", "u", eng::Bytes{1, 2}); }, "PLOVANTI_UTIL_CREATE_SHORTCUT",
                   Value::record({{"name", Value("n")}, {"url", Value("u")}, {"icon", Value(eng::Bytes{1, 2})}})},
        RecordCase{"appDetail", [] { UtilsAPI::showAppDetail("id1"); }, "PLOVANTI_SHOW_APP_DETAIL",
                   Value::record({{"id", Value("id1")}})},
        RecordCase{"moreGames", [] { UtilsAPI::navigateToIndex(); }, "PLOVANTI_MORE_GAME", Value()},
        RecordCase{"vibrate", [] { UtilsAPI::vibrate(); }, "PLOVANTI_BASE_VIBRATE", Value()}),
    test::CaseName());

TEST_F(UtilsAPITest, SynchronousRequestsWithoutAHostAreLostAndQueuedOnesWait) {
    // This is synchronous, so it is gone for good and does not turn up in the list once the host
    // is installed.
    UtilsAPI::rateMe();
    UtilsAPI::showInfo("later");
    // Without a host the queries return fallbacks: no text, false, or an empty value.
    EXPECT_EQ(UtilsAPI::platformID(), std::nullopt);
    EXPECT_FALSE(UtilsAPI::isAmazon());
    EXPECT_FALSE(UtilsAPI::isTV());
    EXPECT_TRUE(UtilsAPI::getLocalNotificationData().isNone());
    host.install();
    h.advance(100);
    EXPECT_EQ(host.names(), (std::vector<std::string>{"PLOVANTI_API_INIT", "PLOVANTI_SHOW_INFO"}));
}

// Pairs a raw answer from the host with the boolean that both queries should make of it.
struct TruthCase : test::NamedCase {
    Value answer;
    bool truth;
};

class UtilsAPITruthTest : public UtilsAPITest, public ::testing::WithParamInterface<TruthCase> {};

TEST_P(UtilsAPITruthTest, IsTVAndIsAmazonReadTheAnswerAsATruthValue) {
    ready();
    host.answer("PLOVANTI_IS_TV", GetParam().answer);
    host.answer("PLOVANTI_IS_AMAZON", GetParam().answer);
    EXPECT_EQ(UtilsAPI::isTV(), GetParam().truth);
    EXPECT_EQ(UtilsAPI::isAmazon(), GetParam().truth);
}

// An empty value, 0, an empty text and false read as false. Other numbers and texts read as true,
// and so does a record, even one with no fields.
INSTANTIATE_TEST_SUITE_P(Answers, UtilsAPITruthTest,
                         ::testing::Values(TruthCase{"text", Value("tv"), true}, TruthCase{"nothing", Value(), false},
                                           TruthCase{"zero", Value(0), false}, TruthCase{"emptyText", Value(""), false},
                                           TruthCase{"false", Value(false), false}, TruthCase{"two", Value(2), true},
                                           TruthCase{"emptyRecord", Value::record({}), true}),
                         test::CaseName());

TEST_F(UtilsAPITest, PlatformIDTurnsTheAnswerIntoText) {
    ready();
    host.answer("PLOVANTI_PLATFORM_ID", Value(42));
    // A whole number becomes text without a decimal part, so 42 gives "42", while 2.5 keeps its
    // fraction.
    EXPECT_EQ(UtilsAPI::platformID(), "42");
    host.answer("PLOVANTI_PLATFORM_ID", Value(2.5));
    EXPECT_EQ(UtilsAPI::platformID(), "2.5");
    host.answer("PLOVANTI_PLATFORM_ID", Value("android"));
    EXPECT_EQ(UtilsAPI::platformID(), "android");
    host.answer("PLOVANTI_PLATFORM_ID", Value());
    // An empty answer stays absent and is not turned into some text for it.
    EXPECT_EQ(UtilsAPI::platformID(), std::nullopt);
}

TEST_F(UtilsAPITest, TheHostCanCallTheHandlersItWasGiven) {
    std::vector<std::string> answers;
    // The handler is sent inside the request record. Both registrations here are made before there
    // is a host, so they also show that a handler survives waiting in the queue.
    UtilsAPI::alert("Quit?", "Really", "YES", std::string("NO"), [&](const eng::ValueList& args) {
        answers.push_back(args.empty() ? "none" : args[0].toText());
        // A handler has to return a value to the host; this one has nothing to report and returns
        // an empty one.
        return Value();
    });
    UtilsAPI::registerDeviceMessageCallback([&](const eng::ValueList& args) {
        answers.push_back("device " + args.at(0).toText());
        return Value();
    });
    host.install();
    h.advance(100);
    EXPECT_EQ(host.last("PLOVANTI_BASE_ALERT").data["noLabel"], Value("NO"));
    // The host looks up the handler by request name, so each call must reach its own lambda; the
    // "device " prefix tells the two apart in the log.
    host.callBack("PLOVANTI_BASE_ALERT", {Value("NO")});
    host.callBack("PLOVANTI_TV_MESSAGE_CB", {Value("back")});
    EXPECT_EQ(answers, (std::vector<std::string>{"NO", "device back"}));
}

TEST_F(UtilsAPITest, NotificationDataPassesThroughUnchanged) {
    ready();
    // A list nested in a record makes sure that the inner values come through as well as the top
    // level.
    Value data = Value::record({{"level", Value(3)}, {"list", Value::list({Value(1), Value("a")})}});
    host.answer("PLOVANTI_BASE_GET_LN_DATA", data);
    EXPECT_EQ(UtilsAPI::getLocalNotificationData(), data);
}

}  // namespace
