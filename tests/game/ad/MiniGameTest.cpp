/*
 * Follows the promotion icon through its configuration, its picture and its taps. One frame after
 * its arrival the widget sets itself up and takes the configuration that is there, or waits for
 * the first one to come; a link makes it visible with the built-in icon. A logo address starts a
 * download that replaces this icon only if it succeeds. A tap reads the link afresh, reports it
 * and hands it to the URL opener, which records it here.
 */
#include "modules/ad/MiniGame.h"

#include "game/ad/AdFixture.h"
#include "property/effect/BreatheProperty.h"

namespace {

using eng::Value;
using tc::MiniGame;

// A promotion configuration as the host delivers it.
Value config(const char* link, const char* logo = nullptr) {
    Value v = Value::record({{"mgLink", Value(link)}});
    // Without a logo the field is left out altogether and not set to an empty value.
    if (logo) v.recordPtr()->set("mgLogo", Value(logo));
    return v;
}

class MiniGameTest : public test::AdFixture {
protected:
    std::shared_ptr<MiniGame> icon(int size = 50) { return place(std::make_shared<MiniGame>(size)); }
    void tap(const MiniGame& w) { world().tap(w.x(), w.y()); }
    // Checks size and centring in the widget's own space, so the widget's own scale, which the
    // breathing effect changes, has no part in the result.
    void expectFillsTheBox(const MiniGame& w) {
        ASSERT_TRUE(w.content());
        EXPECT_NEAR(w.content()->width(), boxW(w.iconSize()), 1e-9);
        EXPECT_NEAR(w.content()->height(), boxH(w.iconSize()), 1e-9);
        eng::Rect r = w.content()->getBounds(&w);
        EXPECT_NEAR(r.x + r.width / 2, 0, 1e-9);
        EXPECT_NEAR(r.y + r.height / 2, 0, 1e-9);
    }
};

TEST_F(MiniGameTest, ALinkWithoutALogoShowsTheBuiltInIconAndATapReportsAndOpensIt) {
    connectHost();
    auto w = icon();
    EXPECT_FALSE(w->visible());
    world().frames(1);  // the set-up runs on the frame after the arrival
    EXPECT_FALSE(w->visible()) << "no configuration yet";
    deliverConfig(config("https://games.example/dino"));
    EXPECT_TRUE(w->visible());
    ASSERT_TRUE(std::dynamic_pointer_cast<eng::Bitmap>(w->content()));
    EXPECT_TRUE(std::static_pointer_cast<eng::Bitmap>(w->content())->smoothing());
    expectFillsTheBox(*w);
    EXPECT_EQ(w->getChildIndex(w->content().get()), 0);

    tap(*w);
    ASSERT_EQ(trackedCount("umg_click"), 1);
    // The event carries the same address that is opened.
    EXPECT_EQ(tracked().back().second, Value::record({{"url", Value("https://games.example/dino")}}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/dino"});
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
}

TEST_F(MiniGameTest, TheRemoteLogoReplacesTheBuiltInIconOnceLoaded) {
    connectHost();
    auto w = icon();
    world().frames(1);
    deliverConfig(config("market://details?id=com.example.dino", servePicture("/logo.png", 30, 20, 0xFF2266EE).c_str()));
    // The built-in icon is there at once, while the logo is still loading; the pointer is kept to
    // notice the exchange.
    auto builtIn = w->content();
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->width(), boxW(50));
    ASSERT_TRUE(runUntil([&] { return w->content() != builtIn; }));
    auto logo = std::dynamic_pointer_cast<eng::Bitmap>(w->content());
    ASSERT_TRUE(logo);
    // The bitmap keeps its 30 pixels of width; only the display object is stretched to the box.
    EXPECT_EQ(logo->bitmapData()->width(), 30);
    EXPECT_EQ(logo->bitmapData()->getPixel32(1, 1), 0xFF2266EEu);
    EXPECT_TRUE(logo->smoothing());
    EXPECT_EQ(builtIn->parentRaw(), nullptr);
    expectFillsTheBox(*w);  // stretched to the square, its own proportions not kept
    // The old icon was taken off, not covered by the new one.
    EXPECT_EQ(w->numChildren(), 1);
    EXPECT_EQ(server->hits("/logo.png"), 1);

    tap(*w);
    EXPECT_EQ(plays("ClickSound1_C"), 1u) << "one click-sound behaviour, however often the content changed";
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.dino"});
}

TEST_F(MiniGameTest, ALogoThatFailsLeavesTheBuiltInIcon) {
    test::LocalHttpServer::Reply page;
    page.body = {'<', 'h', 't', 'm', 'l', '>'};
    server->route("/page", page);
    // Four ways to fail: a path without a route, a reply that is not a picture, a local file and
    // an ftp address.
    for (std::string logo : {server->url("/missing.png"), server->url("/page"), std::string("file:///etc/hostname"),
                             std::string("ftp://127.0.0.1/x.png")}) {
        SCOPED_TRACE(logo);
        auto w = icon();
        // Called directly, before any frame or configuration, so there is no built-in icon that
        // could hide a wrongly accepted picture.
        w->useRemoteAssets(logo);
        settleDownloads();
        EXPECT_FALSE(w->content()) << "nothing shown yet, nothing taken from a failed load";
    }
    connectHost();
    auto w = icon();
    world().frames(1);
    deliverConfig(config("https://games.example/dino", server->url("/missing.png").c_str()));
    auto builtIn = w->content();
    settleDownloads();
    // The same pointer as before the download: the failure did not rebuild or remove the icon.
    EXPECT_EQ(w->content(), builtIn);
    expectFillsTheBox(*w);
}

TEST_F(MiniGameTest, WithoutALinkTheIconNeverShows) {
    connectHost();
    auto w = icon();
    world().frames(1);
    deliverConfig(Value::record({{"mgLogo", Value("https://games.example/logo.png")}}));
    EXPECT_FALSE(w->visible());
    // The first configuration had no link and has used up the one look, so a proper link is now
    // too late to show the icon.
    deliverConfig(config("https://games.example/dino"));
    EXPECT_FALSE(w->visible()) << "the widget looks at the configuration once";
    EXPECT_FALSE(w->content());
    tap(*w);
    EXPECT_EQ(trackedCount("umg_click"), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MiniGameTest, AConfigurationThatCameFirstIsReadAtTheSetUp) {
    connectHost();
    deliverConfig(config("https://games.example/dino"));
    auto w = icon();
    EXPECT_FALSE(w->visible());
    // No further delivery follows; this one frame has to find the stored configuration.
    world().frames(1);
    EXPECT_TRUE(w->visible());
    EXPECT_TRUE(w->content());
}

TEST_F(MiniGameTest, ATapReadsTheLinkAtTheMomentOfTheTap) {
    connectHost();
    auto w = icon();
    world().frames(1);
    deliverConfig(config("https://games.example/dino"));
    deliverConfig(config("https://games.example/other"));
    tap(*w);
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/other"});
    // The empty record removes the link but does not hide the icon, so the tap lands on a visible
    // widget and still sends nothing.
    deliverConfig(Value::record({}));
    tap(*w);
    EXPECT_EQ(trackedCount("umg_click"), 1) << "a cleared link sends nothing";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(w->visible());
}

TEST_F(MiniGameTest, ALinkThatIsNeitherAWebNorAStoreAddressIsNeverOpened) {
    connectHost();
    auto w = icon();
    world().frames(1);
    for (const char* link : {"javascript:alert(1)", "file:///home", "--new-window", "sms:123"}) {
        deliverConfig(config(link));
        tap(*w);
    }
    EXPECT_TRUE(opened.empty());
    // A link of a refused kind still shows the icon; the check of the address comes with the tap.
    EXPECT_TRUE(w->visible());
}

TEST_F(MiniGameTest, ItsSizeIsTheIconBoxWhateverIsWritten) {
    auto w = icon(65);
    EXPECT_NEAR(w->width(), boxW(65), 1e-9);
    EXPECT_NEAR(w->height(), boxH(65), 1e-9);
    // Writing the width or height has no effect, and the getters go on reporting the box for size
    // 65.
    w->setWidth(100);
    w->setHeight(7);
    EXPECT_NEAR(w->width(), boxW(65), 1e-9);
    EXPECT_NEAR(w->height(), boxH(65), 1e-9);
    EXPECT_EQ(std::make_shared<MiniGame>(0)->iconSize(), 50);
    // Zero and negative sizes both fall back to 50 on this phone-sized screen.
    EXPECT_EQ(std::make_shared<MiniGame>(-3)->iconSize(), 50);

    connectHost();
    world().frames(1);
    deliverConfig(config("https://games.example/dino"));
    // The icon is already shown at size 50, so the change has to stretch the existing content
    // again.
    w->setIconSize(80);
    expectFillsTheBox(*w);
    EXPECT_NEAR(w->width(), boxW(80), 1e-9);
}

TEST_F(MiniGameTest, TheBuiltInIconBreathes) {
    connectHost();
    auto w = icon();
    world().frames(1);
    deliverConfig(config("https://games.example/dino"));
    world().advance(1500);
    // The breathing scales the widget itself, yet its width is reported from the icon size and
    // stays at the full box.
    EXPECT_LT(w->scaleX(), 1) << "mid-breath";
    EXPECT_NEAR(w->width(), boxW(50), 1e-9) << "still reports its box";
}

// Replaces the default phone screen with one of 1536 x 2048 pixels, which the game takes for a
// pad.
class MiniGamePadTest : public test::AdFixture {
protected:
    test::GameHarness::Options options() override {
        test::GameHarness::Options o;
        o.device.screenWidth = 1536;
        o.device.screenHeight = 2048;
        return o;
    }
};

TEST_F(MiniGamePadTest, TheDefaultSizeOnAPadIs75) {
    ASSERT_TRUE(tc::GameInfo::isPad);
    EXPECT_EQ(std::make_shared<MiniGame>()->iconSize(), 75);
    // A size that is given wins over the pad's default.
    EXPECT_EQ(std::make_shared<MiniGame>(65)->iconSize(), 65);
}

class MiniGameDebugTest : public test::AdFixture {
protected:
    bool debug() override { return true; }
};

TEST_F(MiniGameDebugTest, InDebugModeAGreySquareStandsInAndTapsDoNothing) {
    connectHost();
    // The link is there before the set-up, so a missing icon and a tap without effect come from
    // debug mode, not from a missing configuration.
    deliverConfig(config("https://games.example/dino"));
    auto w = place(std::make_shared<MiniGame>(40));
    world().frames(1);
    EXPECT_TRUE(w->visible());
    EXPECT_FALSE(w->content());
    eng::Rect drawn = w->graphics().bounds();
    // Size 40 gives a square from -20 to 20, drawn on the widget itself, which is why there is no
    // content object.
    EXPECT_EQ(drawn, (eng::Rect{-20, -20, 40, 40}));
    world().tap(w->x(), w->y());
    EXPECT_EQ(trackedCount("umg_click"), 0);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
