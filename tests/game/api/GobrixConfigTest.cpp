/*
 * Follows a remote configuration from the host into the fields of the one shared config object.
 * Creating that object queues a request that carries its handler; once a host is found it receives
 * the handler and can call it with a record. Each such call updates the fields and then fires a
 * complete event, which the fixture counts. Promotion fields are replaced by each record, whereas
 * shortcut fields keep their value when the record lacks a usable one.
 */
#include "api/GobrixConfig.h"

#include <gtest/gtest.h>

#include <optional>

#include "api/API.h"
#include "engine/core/GameError.h"
#include "engine/events/Listener.h"
#include "support/GameHarness.h"

namespace {

using tc::GobrixConfig;
using eng::Value;

class GobrixConfigTest : public ::testing::Test {
protected:
    test::GameHarness h;
    test::RecordingHost& host = h.host();
    int completes = 0;
    eng::Listener counter = eng::anonymous([this](eng::Event&) { ++completes; });

    // Attaches the counter, so it must run before the first delivery for `completes` to be right.
    GobrixConfig& config() {
        auto& c = GobrixConfig::instance();
        c.addEventListener(eng::Event::COMPLETE, counter);
        return c;
    }
    // Calls the handler that the host got with the request of this name, so the host must be
    // installed and the queue sent beforehand.
    void deliver(const Value& record) { host.callBack("PLOVANTI_REMOTE_CONFIG_COMPLETE_CB", {record}); }
    // Passes an empty argument list, which is a different case from one argument holding an empty
    // value.
    void deliverNothing() { host.callBack("PLOVANTI_REMOTE_CONFIG_COMPLETE_CB", {}); }
};

TEST_F(GobrixConfigTest, TheOneInstanceRegistersItsHandlerWithTheHostThroughTheQueue) {
    GobrixConfig& c = config();
    EXPECT_EQ(&GobrixConfig::instance(), &c);
    // The inner catch checks the text and then throws again, so that the outer check can still see
    // the exception type.
    EXPECT_THROW(
        {
            try {
                GobrixConfig second;
            } catch (const eng::GameError& e) {
                EXPECT_STREQ(e.what(), "Please use static instance property");
                throw;
            }
        },
        eng::GameError);
    // The one waiting request is the handler registration, made when the object was created.
    EXPECT_EQ(tc::API::queuedCountForTests(), 1u);
    EXPECT_FALSE(c.isRemoteData());
    EXPECT_EQ(c.shortcutName, "Free Games");
    EXPECT_EQ(c.shortcutLink, GobrixConfig::DEFAULT_SHORTCUT_LINK);
    host.install();
    h.advance(100);
    EXPECT_TRUE(host.last("PLOVANTI_REMOTE_CONFIG_COMPLETE_CB").data["handler"].isCallback());
}

TEST_F(GobrixConfigTest, APromotionOnlyDeliveryLeavesTheShortcutDefaults) {
    GobrixConfig& c = config();
    host.install();
    h.advance(100);
    deliver(Value::record({{"mgLink", Value("https://x/game")}, {"mgLogo", Value("https://x/logo.png")}}));
    EXPECT_TRUE(c.isRemoteData());
    EXPECT_EQ(c.miniGameLink, "https://x/game");
    EXPECT_EQ(c.miniGameLogo, "https://x/logo.png");
    // A promotion field missing from the record is empty, while the missing shortcut fields below
    // keep their defaults.
    EXPECT_EQ(c.adDataURL, std::nullopt);
    EXPECT_FALSE(c.moduleAvailable);
    EXPECT_EQ(c.shortcutName, "Free Games");
    EXPECT_EQ(c.shortcutLink, GobrixConfig::DEFAULT_SHORTCUT_LINK);
    EXPECT_EQ(c.shortcutLogo, std::nullopt);
    EXPECT_EQ(completes, 1);
}

TEST_F(GobrixConfigTest, OddFieldsAreReadAsTheRulesSay) {
    GobrixConfig& c = config();
    host.install();
    h.advance(100);
    // Each field has a different odd value: a text for the boolean, an empty name, and a number 0
    // as link are all rejected, while the number 5 for "adData" is turned into the text "5".
    deliver(Value::record({{"moduleAv", Value("true")}, {"scName", Value("")}, {"scLink", Value(0)},
                           {"scLogo", Value("https://x/sc.png")}, {"scIcon", Value(eng::Bytes{9})}, {"adData", Value(5)}}));
    EXPECT_FALSE(c.moduleAvailable);
    EXPECT_EQ(c.shortcutName, "Free Games");
    EXPECT_EQ(c.shortcutLink, GobrixConfig::DEFAULT_SHORTCUT_LINK);
    EXPECT_EQ(c.shortcutLogo, "https://x/sc.png");
    EXPECT_EQ(c.shortcutIcon, eng::Bytes{9});
    EXPECT_EQ(c.adDataURL, "5");
    deliver(Value::record({{"moduleAv", Value(true)}}));
    EXPECT_TRUE(c.moduleAvailable);
    // The second record has no "scLogo", so the logo from the first one stays.
    EXPECT_EQ(c.shortcutLogo, "https://x/sc.png");
}

TEST_F(GobrixConfigTest, ADeliveryThatIsNotARecordChangesNoFieldButStillCompletes) {
    struct Case {
        const char* name;
        std::optional<Value> delivery;  // none: the host passes no argument at all
    };
    const Case cases[] = {{"no argument", std::nullopt},
                          {"none", Value()},
                          {"a text", Value("mgLink=x")},
                          {"a number", Value(7)},
                          {"a list", Value::list({Value("a")})}};
    GobrixConfig& c = config();
    host.install();
    h.advance(100);
    // Fills the fields first, so that a delivery which wrongly cleared them would show.
    deliver(Value::record({{"mgLink", Value("a")}, {"mgLogo", Value("b")}, {"adData", Value("c")},
                           {"moduleAv", Value(true)}}));
    // Starts at 1 for the delivery above; the five cases then raise it to 6.
    int expected = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.delivery) deliver(*k.delivery);
        else deliverNothing();
        EXPECT_EQ(c.miniGameLink, "a");
        EXPECT_EQ(c.miniGameLogo, "b");
        EXPECT_EQ(c.adDataURL, "c");
        EXPECT_TRUE(c.moduleAvailable);
        EXPECT_TRUE(c.isRemoteData());
        EXPECT_EQ(completes, ++expected);
    }
}

TEST_F(GobrixConfigTest, EachDeliveryReplacesThePromotionFieldsEvenWhereTheyAreMissing) {
    GobrixConfig& c = config();
    host.install();
    h.advance(100);
    deliver(Value::record({{"mgLink", Value("a")}, {"mgLogo", Value("b")}, {"scName", Value("Mine")}}));
    deliver(Value::record({{"mgLogo", Value("c")}}));
    // The second record lacks "mgLink", which clears the link, but its missing "scName" leaves
    // "Mine" in place.
    EXPECT_EQ(c.miniGameLink, std::nullopt);
    EXPECT_EQ(c.miniGameLogo, "c");
    EXPECT_EQ(c.shortcutName, "Mine");
    EXPECT_EQ(completes, 2);
}

TEST_F(GobrixConfigTest, WithoutAHostNothingEverArrives) {
    GobrixConfig& c = config();
    // Well past the ten seconds of the host search, so no later tick could still deliver the
    // handler.
    h.advance(20000);
    EXPECT_FALSE(c.isRemoteData());
    EXPECT_EQ(completes, 0);
}

}  // namespace
