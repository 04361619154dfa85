/*
 * Drives AppStoreButton against a recording host that answers its data request and a local server
 * that holds its icons. The button sets itself up on the frame after it reaches the stage, asks
 * for entries once a second until some come, loads up to five icons and fades from one to the next
 * every 4000 ms while it is on the stage. World time moves as the tests advance it but downloads
 * take real time, so tests wait for the icons first and then move to a tick counted from the
 * arrival.
 */
#include "modules/ad/AppStoreButton.h"

#include "api/AppWallAPI.h"
#include "game/ad/AdFixture.h"

namespace {

using eng::Value;
using tc::AppStoreButton;

class AppStoreButtonTest : public test::AdFixture {
protected:
    static constexpr const char* DATA_REQUEST = "PLOVANTI_GET_APP_STORE_DATA";

    void SetUp() override {
        AdFixture::SetUp();
        // The lambda reads entries at each request, so a test can change the answer between two
        // requests. The base SetUp has to run first, as it makes the host.
        host().answer(DATA_REQUEST, [this](const Value&) { return entries; });
    }
    std::shared_ptr<AppStoreButton> button(int size = 45) { return place(std::make_shared<AppStoreButton>(size)); }
    // Entries whose icons are pictures served here, each its own colour.
    Value serveEntries(int n) {
        eng::ValueList list;
        for (int i = 0; i < n; ++i) {
            // Icon 0 is 16 x 16 in 0xFF101010 and icon 3 is 19 x 16 in 0xFF404040, so the sizes
            // differ before the button stretches them.
            std::string url = servePicture("/icon" + std::to_string(i) + ".png", 16 + i, 16, 0xFF000000u | std::uint32_t(0x101010 * (i + 1)));
            list.push_back(Value::record({{"icon", Value(url)}, {"name", Value("app " + std::to_string(i))}}));
        }
        return Value(list);
    }
    bool iconsLoaded(const AppStoreButton& b) {
        for (const auto& icon : b.icons())
            if (!icon->content()) return false;
        // An empty list counts as not loaded, otherwise a wait would end before the entries came.
        return !b.icons().empty();
    }
    int shownIndex(const AppStoreButton& b) {
        for (std::size_t i = 0; i < b.icons().size(); ++i)
            if (b.icons()[i] == b.currentIcon()) return static_cast<int>(i);
        return -1;
    }
    // Brings the button to the point where its icons have come and loaded; the show timer's first
    // tick comes 4000 ms after the arrival.
    std::shared_ptr<AppStoreButton> withIcons(int n) {
        connectHost();
        entries = serveEntries(n);
        // Taken before the button is placed, as the ticks that at() aims for count from here.
        arrival = world().now();
        auto b = button();
        world().frames(1);
        world().advance(1000);
        EXPECT_TRUE(runUntil([&] { return iconsLoaded(*b); }));
        return b;
    }
    Value entries;  // what the host answers for the app wall's data
    double arrival = 0;
    // Moves to the given time after the arrival on the stage.
    void at(double msAfterArrival) {
        // Time cannot run back: waiting for downloads also runs frames, and if those pass the
        // wanted moment the test fails here.
        ASSERT_LE(world().now(), arrival + msAfterArrival);
        world().advance(arrival + msAfterArrival - world().now());
    }
};

TEST_F(AppStoreButtonTest, TheSetUpRunsOnTheFrameAfterTheArrivalAndAsksTheHostToHideItsButton) {
    connectHost();
    auto b = button();
    EXPECT_FALSE(b->visible());
    EXPECT_FALSE(b->initialized());
    world().frames(1);
    EXPECT_TRUE(b->initialized());
    EXPECT_TRUE(b->visible());
    EXPECT_EQ(trackedCount("uappwall_init"), 1);
    EXPECT_TRUE(tracked().front().second.isNone());
    EXPECT_EQ(host().count("PLOVANTI_HIDE_APP_STORE_LOGO"), 1);
    // The rounded square clips everything the widget shows.
    ASSERT_TRUE(b->iconMasker());
    EXPECT_EQ(b->mask(), b->iconMasker());
    EXPECT_EQ(b->iconMasker()->parentRaw(), b.get());
    EXPECT_NEAR(b->iconMasker()->width(), boxW(45), 1e-9);
    EXPECT_NEAR(b->iconMasker()->height(), boxH(45), 1e-9);
    EXPECT_NEAR(b->iconMasker()->x(), -boxW(45) / 2, 1e-9);
    EXPECT_NEAR(b->iconMasker()->y(), -boxH(45) / 2, 1e-9);
    // Off the stage and on again: the set-up is not repeated.
    world().stage().removeChild(b.get());
    world().stage().addChild(b);
    world().frames(2);
    EXPECT_EQ(trackedCount("uappwall_init"), 1);
}

TEST_F(AppStoreButtonTest, ItAsksForTheEntriesEverySecondUntilItHasSomeOnOrOffTheStage) {
    connectHost();
    auto b = button();
    world().frames(1);
    host().clear();
    world().advance(999);
    EXPECT_EQ(host().count(DATA_REQUEST), 0);
    world().advance(1);
    EXPECT_EQ(host().count(DATA_REQUEST), 1);
    // Up to here entries was a default Value; an empty list must not stop the asking either.
    entries = Value(eng::ValueList{});
    world().advance(1000);
    EXPECT_EQ(host().count(DATA_REQUEST), 2) << "an empty list is no answer";
    world().stage().removeChild(b.get());
    world().advance(2000);
    EXPECT_EQ(host().count(DATA_REQUEST), 4);
    EXPECT_TRUE(b->icons().empty());
    entries = serveEntries(2);
    world().advance(1000);
    EXPECT_EQ(host().count(DATA_REQUEST), 5);
    EXPECT_EQ(b->icons().size(), 2u);
    world().advance(5000);
    EXPECT_EQ(host().count(DATA_REQUEST), 5) << "no more asking once the entries came";
}

TEST_F(AppStoreButtonTest, WithoutAHostItKeepsAskingAndShowsNothingToTap) {
    auto b = button();
    world().frames(1);
    world().advance(5000);
    EXPECT_TRUE(b->icons().empty());
    EXPECT_FALSE(b->currentIcon());
    // The stage itself is the target at the button's place, so a tap there does not reach the
    // button.
    EXPECT_EQ(world().stage().targetAt(b->x(), b->y()), &world().stage());
    connectHost();  // the waiting requests go out once the host is found
    EXPECT_EQ(trackedCount("uappwall_init"), 1);
    EXPECT_EQ(host().count("PLOVANTI_HIDE_APP_STORE_LOGO"), 1);
}

TEST_F(AppStoreButtonTest, OnlyTheFirstFiveOfSevenIconsAreLoadedAndTheyTurnEveryFourSeconds) {
    auto b = withIcons(7);
    EXPECT_EQ(b->icons().size(), 5u);
    // Lets the running downloads end, so that zero hits means the last two icons were not asked
    // for.
    settleDownloads();
    EXPECT_EQ(server->hits("/icon5.png"), 0);
    EXPECT_EQ(server->hits("/icon6.png"), 0);
    for (int i = 0; i < 5; ++i) {
        const auto& icon = b->icons()[i];
        EXPECT_TRUE(icon->content()->smoothing());
        EXPECT_NEAR(icon->width(), boxW(45), 1e-9) << "stretched to the square";
        EXPECT_NEAR(icon->height(), boxH(45), 1e-9);
        EXPECT_NEAR(icon->x(), -boxW(45) / 2, 1e-9);
    }
    EXPECT_FALSE(b->currentIcon()) << "the first icon waits for the next tick";

    at(4000);
    ASSERT_EQ(shownIndex(*b), 0);
    EXPECT_EQ(b->currentIcon()->alpha(), 0);
    world().advance(150);
    EXPECT_GT(b->currentIcon()->alpha(), 0);
    EXPECT_LT(b->currentIcon()->alpha(), 1);
    world().advance(200);
    EXPECT_EQ(b->currentIcon()->alpha(), 1);

    std::vector<int> order;
    // From each tick the old icon is still fading at 150 ms, the next has replaced it at 350 ms
    // and is fully shown at 650 ms. Tick 2 brings icon 1, tick 5 icon 4, and tick 6 starts again
    // at 0.
    for (int tick = 2; tick < 8; ++tick) {
        at(4000.0 * tick);
        auto leaving = b->currentIcon();
        world().advance(150);
        EXPECT_LT(leaving->alpha(), 1) << "fading out";
        EXPECT_EQ(b->currentIcon(), leaving);
        world().advance(200);
        EXPECT_EQ(leaving->parentRaw(), b->currentIcon() == leaving ? b.get() : nullptr) << "taken off once faded";
        order.push_back(shownIndex(*b));
        world().advance(300);
        EXPECT_EQ(b->currentIcon()->alpha(), 1);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(AppStoreButtonTest, OneEntryFadesOutAndInAgainAtEveryTick) {
    auto b = withIcons(1);
    at(4400);
    auto only = b->currentIcon();
    ASSERT_TRUE(only);
    EXPECT_EQ(only->alpha(), 1);
    // From 4400 this reaches 8200, which is 200 ms into the fade-out that began at the 8000 tick.
    world().advance(3600 + 200);
    EXPECT_LT(only->alpha(), 1);
    world().advance(200);
    EXPECT_EQ(b->currentIcon(), only);
    world().advance(400);
    EXPECT_EQ(only->alpha(), 1);
}

TEST_F(AppStoreButtonTest, EntriesThatComeOffTheStageShowAtOnceOnTheReturn) {
    connectHost();
    auto b = button();
    world().frames(1);
    world().stage().removeChild(b.get());
    entries = serveEntries(3);
    world().advance(1000);
    ASSERT_TRUE(runUntil([&] { return iconsLoaded(*b); }));
    world().advance(10000);
    EXPECT_FALSE(b->currentIcon()) << "no rotation off the stage";
    world().stage().addChild(b);
    // Checked without running a frame: adding the button back shows the first icon in the same
    // call.
    ASSERT_EQ(shownIndex(*b), 0);
    world().advance(400);
    EXPECT_EQ(b->currentIcon()->alpha(), 1);
    // Coming back while an icon shows moves on to the next one at once.
    world().stage().removeChild(b.get());
    world().stage().addChild(b);
    world().advance(400);
    EXPECT_EQ(shownIndex(*b), 1);
    // This is 4000 ms after the second return, when the new timer has only begun the fade. A timer
    // kept from the first return, 400 ms earlier, would have ticked at 3600 and be showing icon 2
    // by now.
    world().advance(3600);
    EXPECT_EQ(shownIndex(*b), 1) << "the show timer began again with the return";
    world().advance(800);
    EXPECT_EQ(shownIndex(*b), 2);
}

TEST_F(AppStoreButtonTest, AnIconThatFailsKeepsItsTurnAndShowsNothing) {
    connectHost();
    eng::ValueList list = serveEntries(2).asList();
    // The list becomes icon 0, a missing picture, icon 1, a number in place of an address and an
    // entry without an icon, so only places 0 and 2 get content.
    list.insert(list.begin() + 1, Value::record({{"icon", Value(server->url("/missing.png"))}}));
    list.push_back(Value::record({{"icon", Value(42)}}));
    list.push_back(Value::record({{"name", Value("no icon")}}));
    entries = Value(list);
    auto b = button();
    world().frames(1);
    world().advance(1000);
    settleDownloads();
    ASSERT_EQ(b->icons().size(), 5u);
    EXPECT_TRUE(b->icons()[0]->content());
    EXPECT_FALSE(b->icons()[1]->content());
    EXPECT_TRUE(b->icons()[2]->content());
    EXPECT_FALSE(b->icons()[3]->content());
    at(4400);
    EXPECT_EQ(shownIndex(*b), 0);
    world().advance(4000);
    EXPECT_EQ(shownIndex(*b), 1);
    EXPECT_EQ(b->currentIcon()->numChildren(), 0);
    world().advance(4000);
    EXPECT_EQ(shownIndex(*b), 2);
}

TEST_F(AppStoreButtonTest, ATapReportsAndOpensTheAppWallAndTheMaskLimitsWhereItIsHit) {
    auto b = withIcons(1);
    at(4400);
    host().clear();
    world().tap(b->x(), b->y());
    EXPECT_EQ(trackedCount("uappwall_click"), 1);
    EXPECT_EQ(host().count("PLOVANTI_OPEN_APP_STORE"), 1);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);

    // The icon fills the box, but its corners are cut off by the rounded square.
    eng::Rect box = b->icons()[0]->getBounds(&world().stage());
    // Half a unit inside two corners of the box is within the icon but outside the rounded square.
    world().tap(box.x + 0.5, box.y + 0.5);
    world().tap(box.right() - 0.5, box.bottom() - 0.5);
    EXPECT_EQ(trackedCount("uappwall_click"), 1);
    // The middle of the top edge lies inside the mask, which shows that the button still answers
    // taps and the corners alone were missed.
    world().tap(box.x + box.width / 2, box.y + 1);
    EXPECT_EQ(trackedCount("uappwall_click"), 2);
}

TEST_F(AppStoreButtonTest, ItsSizeIsTheIconBoxWhateverIsWritten) {
    auto b = button(58);
    EXPECT_EQ(b->iconSize(), 58);
    b->setWidth(100);
    b->setHeight(1);
    EXPECT_NEAR(b->width(), boxW(58), 1e-9);
    EXPECT_NEAR(b->height(), boxH(58), 1e-9);
    EXPECT_EQ(std::make_shared<AppStoreButton>(0)->iconSize(), 50);
    connectHost();
    world().frames(1);
    b->setIconSize(70);
    EXPECT_NEAR(b->iconMasker()->width(), boxW(70), 1e-9);
}

// Derives from AdFixture directly, so no answer to the data request is set up here.
class AppStoreButtonDebugTest : public test::AdFixture {
protected:
    bool debug() override { return true; }
};

TEST_F(AppStoreButtonDebugTest, InDebugModeAGreySquareStandsInWithoutAnyRequest) {
    connectHost();
    host().clear();
    auto b = place(std::make_shared<AppStoreButton>(40));
    world().frames(1);
    EXPECT_TRUE(b->visible());
    // A size of 40 is drawn from -20 to 20 around the origin, as plain numbers without the
    // conversion of boxW and boxH.
    EXPECT_EQ(b->graphics().bounds(), (eng::Rect{-20, -20, 40, 40}));
    world().advance(3000);
    world().tap(b->x(), b->y());
    EXPECT_TRUE(host().requests().empty());
    EXPECT_FALSE(b->iconMasker());
}

}  // namespace
