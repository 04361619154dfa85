/*
 * Drives two connection pop-ups through opening, connecting and closing, and checks which events
 * they send and when their registered property disappears. Tests pass control to the level with
 * level.in, move its clock with world().advance, and gather the event names in heard. The guides
 * hold static state, so both are reset before and after a test; otherwise a hand left guiding by
 * one test would show up in the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/cure/CureFixture.h"
#include "game/kit/CureKitLevel.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"

namespace {

// The connection pop-ups of the curekit pack: a part "tool1" and its place "dirty1_1".
class ConnectionPanelTest : public test::CureFixture {
protected:
    void SetUp() override {
        CureFixture::SetUp();
        tc::ZL031_heart_4_PlayerGuide::resetForTests();
        tc::ZL032_ears_PlayerGuide::resetForTests();
    }
    void TearDown() override {
        tc::ZL031_heart_4_PlayerGuide::resetForTests();
        tc::ZL032_ears_PlayerGuide::resetForTests();
        CureFixture::TearDown();
    }
    template <class P>
    std::shared_ptr<P> open() {
        // The panel is made and added inside the level, and listeners are attached afterwards, so
        // an event sent during construction or adding would not reach heard. The four names cover
        // both panels, since one reports levelSuccess and its twin panelSuccess. Advancing 700 ms
        // passes the guide's 600 ms delay.
        auto panel = level.in([] { return std::make_shared<P>(); });
        level.in([&] { stage().addChild(panel); });
        for (const char* type : {"levelSuccess", "levelFail", "panelSuccess", "panelFail"})
            panel->addEventListener(type, eng::anonymous([this](eng::Event& e) { heard.push_back(e.type()); }));
        world().advance(700);
        return panel;
    }
    void connect(tc::ConnectionPanel& panel) {
        auto part = panel.dirtyToolMc()->getChildByName("tool1");
        auto place = panel.dirtyToolMc()->getChildByName("dirty1_1");
        level.in([&] { world().drag(*part, *place, 8, 600); });
    }
    // Ids are case-sensitive here: the first panel is looked up as connectionPanel, its twin as
    // ConnectionPanel.
    bool popupOpen(const char* id) {
        return level.in([&] { return tc::PropertyManager::getProperty(id) != nullptr; });
    }

    test::CureKitLevel level;
    std::vector<std::string> heard;
};

TEST_F(ConnectionPanelTest, ConnectingTellsSuccessAtOnceAndClosesWhenTheStatusClipEnds) {
    auto panel = open<tc::ZL031_heart_4_ConnectionPanel>();
    EXPECT_TRUE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding()) << "the guide hand comes 600 ms after opening";
    connect(*panel);
    ASSERT_EQ(heard, std::vector<std::string>{"levelSuccess"});
    EXPECT_FALSE(panel->closeBtn()->visible());
    EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding());
    world().advance(1000);
    EXPECT_FALSE(popupOpen("connectionPanel"));
    level.in([&] { world().tap(*panel->closeBtn()); });
    EXPECT_EQ(heard.size(), 1u) << "no failure after a success";
}

TEST_F(ConnectionPanelTest, ClosingActsOnceAndCancelsThePendingGuide) {
    auto panel = level.in([] { return std::make_shared<tc::ZL031_heart_4_ConnectionPanel>(); });
    level.in([&] { stage().addChild(panel); });
    panel->addEventListener("levelFail", eng::anonymous([this](eng::Event& e) { heard.push_back(e.type()); }));
    // This test does not use open(), whose 700 ms would already show the guide. Closing at 400 ms
    // and then waiting 800 ms reaches 1200 ms, well past the moment the hand was due.
    world().advance(400);
    level.in([&] {
        world().tap(*panel->closeBtn());
        world().tap(*panel->closeBtn());
    });
    EXPECT_EQ(heard, std::vector<std::string>{"levelFail"});
    world().advance(800);
    EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding()) << "a closed panel shows no guide";
    EXPECT_FALSE(popupOpen("connectionPanel"));
}

TEST_F(ConnectionPanelTest, TheEarLevelsTwinTellsSuccessLater) {
    auto panel = open<tc::ZL032_ears_ConnectionPanel>();
    connect(*panel);
    EXPECT_TRUE(heard.empty());
    // The status clip has started although no event was heard yet, which sets this panel apart
    // from the one that reports at once.
    EXPECT_TRUE(panel->stateMc()->isPlaying() || panel->stateMc()->currentFrame() > 1);
    world().advance(2400);
    EXPECT_EQ(heard, std::vector<std::string>{"panelSuccess"});
    EXPECT_FALSE(popupOpen("ConnectionPanel"));
}

}  // namespace
