/*
 * Checks the advert and app wall calls by what reaches the recording host and what they return.
 * Embedded adverts are held back by a minimum interval measured on the simulated clock. Banner
 * requests wait in the queue of the bridge, while the video queries need a host at the moment of
 * the call. Tests that care about early calls install the host themselves; the others start with
 * ready().
 */
#include "api/AdAPI.h"

#include <gtest/gtest.h>

#include "api/API.h"
#include "api/AppWallAPI.h"
#include "support/GameHarness.h"

namespace {

using tc::AdAPI;
using eng::Value;
using Names = std::vector<std::string>;

class AdAPITest : public ::testing::Test {
protected:
    test::GameHarness h;
    test::RecordingHost& host = h.host();
    void ready() {
        host.install();
        h.advance(100);  // found at once, or by the next search tick
        ASSERT_TRUE(tc::API::isReady());
        // Drops the init request, so that later counts cover only what the test itself sends.
        host.clear();
    }
};

TEST_F(AdAPITest, EmbeddedAdvertsKeepTheirIntervalFromTheLastAcceptedOne) {
    ready();
    h.advance(1000);
    EXPECT_TRUE(AdAPI::showEmbedUIAd());   // the stamp starts at -30 s
    h.advance(4000);
    EXPECT_FALSE(AdAPI::showEmbedUIAd());  // 4 s later
    h.advance(5999);
    EXPECT_FALSE(AdAPI::showEmbedUIAd());  // 9.999 s later
    h.advance(1);
    // The two refusals in between did not move the stamp; had the one at 4 s done so, this call
    // would be only 6 s later and refused.
    EXPECT_TRUE(AdAPI::showEmbedUIAd());   // exactly 10 s after the accepted one
    EXPECT_EQ(host.count("PLOVANTI_SHOW_EMBED_UI_AD"), 2);
    EXPECT_TRUE(host.last("PLOVANTI_SHOW_EMBED_UI_AD").data.isNone());
}

TEST_F(AdAPITest, ARefusedEmbeddedAdvertIsNotStamped) {
    h.advance(2000);
    EXPECT_FALSE(AdAPI::showEmbedUIAd());  // no host yet
    host.install();
    h.advance(100);
    EXPECT_TRUE(AdAPI::showEmbedUIAd());
    EXPECT_TRUE(AdAPI::showEmbedUIAd(0));
    EXPECT_TRUE(AdAPI::showEmbedUIAd(0));
    // No time has passed since the last accepted advert, so an interval of 0 is met by 0 ms and an
    // interval of 1 is not.
    EXPECT_FALSE(AdAPI::showEmbedUIAd(1));
    EXPECT_EQ(host.count("PLOVANTI_SHOW_EMBED_UI_AD"), 3);
}

TEST_F(AdAPITest, TheFirstEmbeddedAdvertPassesAnIntervalUpTo30s) {
    host.install();  // found at 0 ms by the first check
    // With the clock at 0 and the stamp at -30000, the elapsed time is exactly 30000: too short
    // for 30001, just enough for 30000. The refusal leaves the stamp alone, so the second call can
    // pass.
    EXPECT_FALSE(AdAPI::showEmbedUIAd(30001));
    EXPECT_TRUE(AdAPI::showEmbedUIAd(30000));
}

TEST_F(AdAPITest, TheBannerFlagTellsWhatWasAskedForLastAndTheRequestsWaitForTheHost) {
    AdAPI::showBannerAd();
    // The flag follows the call at once, without waiting for a host to receive the request.
    EXPECT_TRUE(AdAPI::bannerAdIsVisible());
    AdAPI::hideBannerAd();
    EXPECT_FALSE(AdAPI::bannerAdIsVisible());
    EXPECT_TRUE(host.requests().empty());
    host.install();
    h.advance(100);
    auto banners = host.requestsNamed("PLOVANTI_SET_BANNER_AD_VISIBLE");
    // The hide request does not cancel the queued show request; both arrive, in the order they
    // were made.
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].data, Value::record({{"visible", Value(true)}}));
    EXPECT_EQ(banners[1].data, Value::record({{"visible", Value(false)}}));
}

TEST_F(AdAPITest, VideoQueriesAcceptOnlyABooleanTrueWhileShowingReadsATruthValue) {
    EXPECT_FALSE(AdAPI::videoAdAvailable());
    EXPECT_FALSE(AdAPI::API_internal::showVideoAd());
    ready();
    host.answer("PLOVANTI_VIDEO_AD_IS_READY", Value("true"));
    host.answer("PLOVANTI_VIDEO_AD_IS_SET", Value(1));
    host.answer("PLOVANTI_SHOW_VIDEO_AD", Value(1));
    // The text "true" and the number 1 are both refused here, while the same 1 counts as success
    // for showVideoAd().
    EXPECT_FALSE(AdAPI::videoAdAvailable());
    EXPECT_FALSE(AdAPI::API_internal::videoAdIsSet());
    EXPECT_TRUE(AdAPI::API_internal::showVideoAd());
    host.answer("PLOVANTI_VIDEO_AD_IS_READY", Value(true));
    host.answer("PLOVANTI_VIDEO_AD_IS_SET", Value(true));
    // An empty text reads as false, the other side of the truth-value rule.
    host.answer("PLOVANTI_SHOW_VIDEO_AD", Value(""));
    EXPECT_TRUE(AdAPI::videoAdAvailable());
    EXPECT_TRUE(AdAPI::API_internal::videoAdIsSet());
    EXPECT_FALSE(AdAPI::API_internal::showVideoAd());
}

TEST_F(AdAPITest, TheAppWallAsksTheHostAndGetsItsEntriesUnchanged) {
    tc::AppWallAPI::open();
    tc::AppWallAPI::showLogo();
    EXPECT_TRUE(tc::AppWallAPI::getData().isNone());
    tc::AppWallAPI::hideLogo();
    // Only hideLogo() is queued. The open, showLogo and getData calls before the host came are
    // lost, as the host's list below confirms.
    EXPECT_EQ(tc::API::queuedCountForTests(), 1u);
    host.install();
    h.advance(100);
    EXPECT_EQ(host.names(), (Names{"PLOVANTI_API_INIT", "PLOVANTI_HIDE_APP_STORE_LOGO"}));
    Value entries = Value::list({Value::record({{"icon", Value("https://a/1.png")}})});
    host.answer("PLOVANTI_GET_APP_STORE_DATA", entries);
    EXPECT_EQ(tc::AppWallAPI::getData(), entries);
    tc::AppWallAPI::open();
    tc::AppWallAPI::showLogo();
    EXPECT_EQ(host.count("PLOVANTI_OPEN_APP_STORE"), 1);
    EXPECT_EQ(host.count("PLOVANTI_SHOW_APP_STORE_LOGO"), 1);
}

}  // namespace
