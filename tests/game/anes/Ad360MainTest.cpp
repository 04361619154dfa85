/*
 * Drives the advert wrapper where its native extension is unavailable, and checks what it passes
 * down and which events come back up. Outgoing calls are read from the extension context, which
 * keeps the last call name and arguments. Incoming codes are pushed into that same context, and
 * the wrapper turns them into events for the listeners hooked up by the fixture. Since the wrapper
 * is one shared object, a test that reads the log must attach those listeners itself first. The
 * last test stands apart and copies event objects of three classes.
 */
#include "anes/Ad360Main.h"

#include <gtest/gtest.h>

#include "anes/Ad360Event.h"
#include "anes/BaiduPushEvent.h"
#include "anes/XiaomiAdEvent.h"
#include "engine/core/GameError.h"
#include "engine/device/Device.h"
#include "engine/device/ExtensionContext.h"
#include "engine/device/StatusEvent.h"
#include "engine/events/Listener.h"
#include "support/GameHarness.h"

namespace {

using tc::Ad360Main;

class Ad360MainTest : public ::testing::Test {
protected:
    test::GameHarness h;
    std::vector<std::string> heard;

    // Hooks the recorders to the shared wrapper before returning it, so it has to run before the
    // calls whose events a test wants to see in `heard`.
    Ad360Main& wrapper() {
        auto& w = Ad360Main::instance();
        auto record = [this](const char* kind) {
            return [this, kind](eng::Event& e) {
                std::string line = std::string(kind) + " " + e.type();
                // One recorder serves both kinds of event: the cast yields null for an advert
                // event, whose line then ends after its type.
                if (auto* s = dynamic_cast<eng::StatusEvent*>(&e)) line += " " + s->code() + " " + s->level();
                heard.push_back(line);
            };
        };
        w.addEventListener(eng::StatusEvent::STATUS, eng::on(&w, "status", record("status")));
        for (const char* t : {tc::Ad360Event::ON_INTERSTITIAL_AD_FAIL, tc::Ad360Event::ON_INTERSTITIAL_AD_SUCCEED})
            w.addEventListener(t, eng::on(&w, t, record("ad")));
        return w;
    }
};

TEST_F(Ad360MainTest, TheExtensionIsMissingHereSoCallsDoNothing) {
    Ad360Main& w = wrapper();
    auto ctx = w.extensionContext();
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->extensionId(), "com.plovanti.anes.ad360");
    EXPECT_EQ(ctx->contextType(), "");
    EXPECT_FALSE(ctx->available());
    w.init("key", std::nullopt, true);
    EXPECT_EQ(ctx->lastCallName(), "__init");
    // The missing second argument is still sent, as an empty value, so the flag keeps its third
    // position.
    EXPECT_EQ(ctx->lastCallArgs(), (eng::ValueList{eng::Value("key"), eng::Value(), eng::Value(true)}));
    w.showBannerAd();
    EXPECT_EQ(ctx->lastCallArgs(), eng::ValueList{eng::Value(true)});
    w.hideBannerAd();
    w.showInterstitialAd();
    EXPECT_EQ(ctx->lastCallName(), "__showinterstitialad");
    // The init call reached the context but left no status here; the other three calls each came
    // back with their own name as code and "trace" as level.
    EXPECT_EQ(heard, (std::vector<std::string>{"status status __showbannerad trace", "status status __hidebannerad trace",
                                               "status status __showinterstitialad trace"}));
}

TEST_F(Ad360MainTest, EventCodesOfTheExtensionBecomeAdvertEventsInAnyCase) {
    Ad360Main& w = wrapper();
    w.extensionContext()->sendStatus("[EVENT]onInterstitialAdFail", "info");
    w.extensionContext()->sendStatus("onInterstitialAdFail", "info");
    w.extensionContext()->sendStatus("[event]onInterstitialAdSucceed", "info");
    // The prefix is matched in either case and cut off to give the advert type. The advert event
    // goes out before the status event, and a code without the prefix produces the status alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"ad onInterstitialAdFail", "status status [EVENT]onInterstitialAdFail info",
                                               "status status onInterstitialAdFail info", "ad onInterstitialAdSucceed",
                                               "status status [event]onInterstitialAdSucceed info"}));
}

TEST_F(Ad360MainTest, OneInstanceOnly) {
    Ad360Main& w = Ad360Main::instance();
    EXPECT_EQ(&Ad360Main::instance(), &w);
    try {
        // The instance must exist already, as the lines above ensure, for this constructor to
        // throw.
        Ad360Main second;
        FAIL() << "a second wrapper was made";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "Please use static instance property!");
    }
}

TEST_F(Ad360MainTest, SupportIsTheOperatingSystemTextNamingLinux) {
    EXPECT_TRUE(Ad360Main::instance().isSupported());  // the default phone profile
    eng::DeviceProfile p;
    // The match is case-sensitive, and the profile is read on each call, so the existing instance
    // changes its answer.
    p.os = "linux lowercase";
    eng::Device::setProfile(p);
    EXPECT_FALSE(Ad360Main::instance().isSupported());
}

TEST(AdvertEventsTest, ClonesKeepTheirClassAndData) {
    eng::Value data = eng::Value::record({{"id", eng::Value(1)}});
    tc::Ad360Event a(tc::Ad360Event::ON_INTERSTITIAL_AD_CLICKED, data, true, true);
    // The cast gives null if clone() returned a plain base event, so this checks the class as well
    // as the fields.
    auto ac = std::dynamic_pointer_cast<tc::Ad360Event>(a.clone());
    ASSERT_TRUE(ac);
    EXPECT_EQ(ac->type(), "onInterstitialAdClicked");
    EXPECT_EQ(ac->data(), data);
    EXPECT_TRUE(ac->bubbles());
    EXPECT_TRUE(ac->cancelable());
    // No flags are passed here, which covers the default of not bubbling.
    tc::XiaomiAdEvent x(tc::XiaomiAdEvent::INTERSTITIAL_AD_CLOSE, data);
    auto xc = std::dynamic_pointer_cast<tc::XiaomiAdEvent>(x.clone());
    ASSERT_TRUE(xc);
    EXPECT_EQ(xc->data(), data);
    EXPECT_FALSE(xc->bubbles());
    tc::BaiduPushEvent b("message", eng::Value("hi"));
    auto bc = std::dynamic_pointer_cast<tc::BaiduPushEvent>(b.clone());
    ASSERT_TRUE(bc);
    EXPECT_EQ(bc->data(), eng::Value("hi"));
}

}  // namespace
