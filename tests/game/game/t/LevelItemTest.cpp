/*
 * Checks how a level button chooses its frame, reacts to taps, reports an advert badge and
 * corrects its height. Each test draws clips on a phone-sized harness, wraps them in LevelItem and
 * reads the clip's current frame: 1 is open, 2 is locked and 3 is completed. The frame depends on
 * the saved completion flags and the static level table, so tests change either one and then build
 * new items or refresh the old ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "data/IO.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/display/Shape.h"
#include "engine/media/SoundMixer.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/LevelItem.h"
#include "game/t/levelslayout/LayoutTypes.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"

namespace {

using tc::GameConfigBase;
using tc::LevelItem;

test::GameHarness::Options phone() {
    test::GameHarness::Options o;
    o.device.screenWidth = 750;
    o.device.screenHeight = 1334;
    return o;
}

class LevelButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sounds, properties and the level table are static, so they are cleared before the table
        // for this test is filled in.
        eng::SoundMixer::instance().reset();
        tc::SoundAssets::resetForTests();
        tc::PropertyManager::resetForTests();
        GameConfigBase::resetForTests();
        if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
        harness.initGameInfo();
        // This build's table: level 1 always open, the others behind the level before.
        GameConfigBase::LEVELS = std::vector<tc::LevelEntry>{
            {"ZL01.swf", std::nullopt}, {"ZL02.swf", false}, {"ZL03.swf", false},
            {"ZL04.swf", false},        {"ZL05.swf", false}, {"ZL06.swf", false},
        };
    }
    void TearDown() override {
        tc::PropertyManager::resetForTests();
        GameConfigBase::resetForTests();
    }
    // A level button as the art draws it: three frames, a 60 x 60 face, an optional badge.
    eng::TimelineClipPtr button(int n, int frames = 3, double badgeSize = -1) {
        auto clip = std::make_shared<eng::TimelineClip>();
        // LevelItem is handed nothing but the clip, so its level number has to come from this
        // name.
        clip->setName("level_" + std::to_string(n));
        clip->setTotalFrames(frames);
        clip->stop();
        clip->graphics().beginFill(0xFF8800);
        clip->graphics().drawRect(0, 0, 60, 60);
        clip->graphics().endFill();
        // Three cases: a negative size adds no badge, zero adds one with nothing drawn and so no
        // width, and a positive size draws a square.
        if (badgeSize >= 0) {
            auto badge = std::make_shared<eng::Sprite>();
            badge->setName("getFree_mc");
            if (badgeSize > 0) {
                badge->graphics().beginFill(0xFFFFFF);
                badge->graphics().drawRect(0, 0, badgeSize, badgeSize);
                badge->graphics().endFill();
            }
            clip->addChild(badge);
        }
        // Four buttons to a row: number 4 lands at 250, 100 and number 5 at 40, 180. Steps of 70
        // and 80 keep the 60-unit faces apart, so a tap hits one button only.
        clip->setX(40.0 + 70 * ((n - 1) % 4));
        clip->setY(100.0 + 80 * ((n - 1) / 4));
        harness.stage().addChild(clip);
        return clip;
    }
    std::vector<std::shared_ptr<LevelItem>> buttons(int count = 6) {
        std::vector<std::shared_ptr<LevelItem>> out;
        // Construction already picks the frame, so new items can be checked without a call to
        // refreshUI.
        for (int n = 1; n <= count; ++n) out.push_back(std::make_shared<LevelItem>(button(n)));
        return out;
    }
    static std::vector<int> frames(const std::vector<std::shared_ptr<LevelItem>>& items) {
        std::vector<int> out;
        for (auto& i : items) out.push_back(i->ui()->currentFrame());
        return out;
    }
    // Writes only the saved flag. The tests call refreshUI afterwards to bring existing items up
    // to date.
    static void complete(int n) { tc::IO::writeData("level" + std::to_string(n) + "_completed", true); }
    test::GameHarness harness{phone()};
};

TEST_F(LevelButtonTest, ProgressAloneOpensTheLevels) {
    auto items = buttons();
    EXPECT_EQ(frames(items), (std::vector<int>{1, 2, 2, 2, 2, 2})) << "a first run";

    complete(1);
    for (auto& i : items) i->refreshUI();
    EXPECT_EQ(frames(items), (std::vector<int>{3, 1, 2, 2, 2, 2}));

    // Only the level directly before matters: completing 4 opens 5, while 3 stays locked because 2
    // is not completed.
    complete(4);
    for (auto& i : items) i->refreshUI();
    EXPECT_EQ(frames(items), (std::vector<int>{3, 1, 2, 3, 1, 2})) << "level 4 completed, level 3 not";
    complete(2);
    for (auto& i : items) i->refreshUI();
    EXPECT_EQ(frames(items), (std::vector<int>{3, 3, 1, 3, 1, 2}));
    EXPECT_TRUE(items[3]->completed());
    EXPECT_FALSE(items[2]->completed());
    EXPECT_EQ(items[4]->levelIndex(), 5);
}

TEST_F(LevelButtonTest, AnEntryThatIsNotMarkedIsAlwaysOpen) {
    // An unset entry and an explicit true both open the level. The third is false and level 2 is
    // not completed, so it stays locked.
    GameConfigBase::LEVELS = std::vector<tc::LevelEntry>{{"a", std::nullopt}, {"b", true}, {"c", false}};
    auto items = buttons(3);
    EXPECT_EQ(frames(items), (std::vector<int>{1, 1, 2}));
}

TEST_F(LevelButtonTest, ShortClipsShowWhatTheyHave) {
    complete(2);
    // A completed level would show frame 3. With two frames it falls back to the open frame, not
    // to the locked one.
    auto two = std::make_shared<LevelItem>(button(2, 2));
    EXPECT_EQ(two->ui()->currentFrame(), 1) << "a completed level on a two-frame clip";
    // Locked because level 3 has not been completed.
    auto locked = std::make_shared<LevelItem>(button(4, 2));
    EXPECT_EQ(locked->ui()->currentFrame(), 2);
    // The table has six entries, so number 9 would throw on a longer clip, as button 7 does in the
    // next test.
    auto single = std::make_shared<LevelItem>(button(9, 1));
    EXPECT_EQ(single->ui()->currentFrame(), 1) << "no table check for a one-frame clip";
}

TEST_F(LevelButtonTest, AButtonWithoutATableEntryCannotBeRefreshed) {
    try {
        // The constructor itself refreshes the button, so the missing entry is reported while the
        // item is being built.
        LevelItem item(button(7));
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "请配置第7关的数据(GameConfig.LEVELS)！");
    }
    // Completion is looked at before the table, so a completed level gets by without an entry.
    complete(7);
    EXPECT_NO_THROW(LevelItem(button(7))) << "a completed button needs no entry";
    // With no table at all even level 1 throws, since it is not completed here.
    GameConfigBase::LEVELS.reset();
    EXPECT_THROW(LevelItem(button(1)), eng::GameError);
}

TEST_F(LevelButtonTest, ATapSelectsButADragOfThePageDoesNot) {
    // Gives the three buttons one state each: completed, open and locked.
    complete(1);
    auto items = buttons(3);
    int open = 0, done = 0, locked = 0;
    auto countOn = [](LevelItem& item, int& n) {
        item.addEventListener(tc::GameBaseEvent::LEVEL_SELECTED, eng::on(&item, "count", [&n](eng::Event&) { ++n; }));
    };
    countOn(*items[1], open);
    countOn(*items[0], done);
    countOn(*items[2], locked);
    auto& world = harness.world();
    world.tap(*items[1]->ui());
    world.tap(*items[0]->ui());
    EXPECT_EQ(open, 1);
    EXPECT_EQ(done, 1) << "a completed level stays tappable";

    auto c = test::TestWorld::centreOf(*items[1]->ui());
    // The pointer moves 24 units on each axis, and the next gesture 18 on one. The limit between
    // tap and drag is pinned only to somewhere between 18 and about 34.
    world.press(c.x - 12, c.y - 12);
    world.release(c.x + 12, c.y + 12);  // about 34 units: a drag
    EXPECT_EQ(open, 1);
    world.press(c.x - 9, c.y);
    world.release(c.x + 9, c.y);  // 18 units: still a tap
    EXPECT_EQ(open, 2);

    // Drops the clicks of the earlier taps, so the count below covers the locked button alone.
    eng::SoundMixer::instance().clearPlayLog();
    world.tap(*items[2]->ui());
    EXPECT_EQ(locked, 0) << "a locked button ignores the tap";
    auto log = eng::SoundMixer::instance().playLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "ClickSound1_C"), 1) << "but the click sound plays";
}

TEST_F(LevelButtonTest, OnlyAVisibleBadgeOfSomeSizeAsksForAnEmbeddedAdvert) {
    auto withBadge = std::make_shared<LevelItem>(button(1, 3, 20));
    auto flat = std::make_shared<LevelItem>(button(2, 3, 0));
    auto none = std::make_shared<LevelItem>(button(3));
    EXPECT_TRUE(withBadge->lockedByVideoAd());
    EXPECT_FALSE(flat->lockedByVideoAd()) << "a badge of zero width counts as absent";
    EXPECT_FALSE(none->lockedByVideoAd());
    // The badge is examined at each call, so hiding it takes effect without building a new item.
    withBadge->ui()->getChildByName("getFree_mc")->setVisible(false);
    EXPECT_FALSE(withBadge->lockedByVideoAd());
}

TEST_F(LevelButtonTest, ButtonsAreAspectCorrectedExceptInTheCentredLayout) {
    auto corrected = std::make_shared<LevelItem>(button(1));
    // The screen scales by 750 / 375 = 2 across and 1334 / 512, about 2.61, down. A height of
    // about 46.06 therefore covers 120 pixels, the same as the width of 60, and the button looks
    // square.
    EXPECT_NEAR(corrected->ui()->height(), 60 * 2 / (1334.0 / 512), 1e-9);
    EXPECT_NEAR(corrected->ui()->width(), 60, 1e-9);
    // Set before the second item is built, because the height is checked straight after
    // construction.
    GameConfigBase::LEVELS_LAYOUT_TYPE = tc::LayoutTypes::CENTER;
    auto asDrawn = std::make_shared<LevelItem>(button(2));
    EXPECT_NEAR(asDrawn->ui()->height(), 60, 1e-9);
}

}  // namespace
