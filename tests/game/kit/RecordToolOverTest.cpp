/*
 * Opens the record panel from lists of tool names and checks which marks it ticks, which sounds it
 * plays and how a recorded icon bounces. Three level classes each hold a static toolOverArr;
 * GetToolData opens a popup from it, and the tests find that popup again through PropertyManager
 * under the name recordPanel. Opening and recording run inside level.in, while world() moves time
 * and the pointer. The lists are static and outlive a test, so they are emptied both before and
 * after each one.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "game/cure/CureFixture.h"
#include "game/kit/CureKitLevel.h"
#include "levels/kit/RecordToolOvers.h"
#include "property/core/PopupProperty.h"

namespace {

class RecordToolOverTest : public test::CureFixture {
protected:
    void SetUp() override {
        CureFixture::SetUp();
        clearLists();
        tc::RecordToolOver::resetForTests();
        // What the ear level's sound table registers when the level first comes on the stage.
        for (const char* id : {"ZL032_ears_sound_panelOut", "ZL032_ears_sound_panelClose"})
            eng::SoundEffectManager::instance().registerSound(id, level.space->sound(id));
    }
    // Undoes SetUp in reverse, so the lists and the popup state are reset while the base fixture
    // is still up.
    void TearDown() override {
        clearLists();
        tc::RecordToolOver::resetForTests();
        CureFixture::TearDown();
    }
    static void clearLists() {
        tc::ZL031_heart_4_RecordToolOver::ToolOverFalse();
        tc::ZL032_ears_RecordToolOver::ToolOverFalse();
        tc::ZL004RecordToolOver::ToolOverFalse();
    }
    // Null when nothing is registered, because casting a null pointer gives null; the check after
    // the close button counts on that.
    std::shared_ptr<tc::PopupProperty> openPopup() {
        return level.in([] { return std::dynamic_pointer_cast<tc::PopupProperty>(tc::PropertyManager::getProperty("recordPanel")); });
    }
    // The panel shown by the open popup.
    std::shared_ptr<eng::Container> panel() {
        auto popup = openPopup();
        return popup ? std::dynamic_pointer_cast<eng::Container>(popup->ui()) : nullptr;
    }
    // Frame 1 is an unticked mark, frame 2 a ticked one. The panel is used unchecked, so a popup
    // must be open.
    int frameOf(const std::string& mark) { return panel()->child<eng::TimelineClip>(mark)->currentFrame(); }
    // A 40 by 40 square at (300, 20), which puts its centre at (320, 40), the point the tests tap.
    std::shared_ptr<eng::Sprite> icon() {
        auto i = std::make_shared<eng::Sprite>();
        i->graphics().beginFill(0x44aa44);
        i->graphics().drawRect(0, 0, 40, 40);
        i->graphics().endFill();
        i->setX(300);
        i->setY(20);
        stage().addChild(i);
        return i;
    }

    test::CureKitLevel level;
};

TEST_F(RecordToolOverTest, ThePanelTicksTheListedToolsAndLeavesTheOthers) {
    using Heart = tc::ZL031_heart_4_RecordToolOver;
    // The number ties a name to its mark: tool7 ticks record_7. tool11 is not listed, so record_11
    // must stay on frame 1.
    Heart::toolOverArr = {"tool12", "tool7", "tool99"};
    level.in([] { Heart::GetToolData(); });
    ASSERT_TRUE(panel());
    EXPECT_EQ(frameOf("record_7"), 2);
    EXPECT_EQ(frameOf("record_12"), 2);
    EXPECT_EQ(frameOf("record_11"), 1);
    // A ticked mark has to stand still, or its timeline would run on past the tick.
    EXPECT_FALSE(panel()->child<eng::TimelineClip>("record_7")->isPlaying());
    EXPECT_EQ(openPopup()->scaleNum, 0.7);
    EXPECT_FALSE(openPopup()->removeWhenClickOutside);
}

TEST_F(RecordToolOverTest, AnEmptyListOrOneEmptiedOrWithANameTakenOutTicksNothingOfThem) {
    using Bones = tc::ZL004RecordToolOver;
    level.in([] { Bones::GetToolData(); });
    EXPECT_EQ(frameOf("record_10"), 1);

    Bones::toolOverArr.push_back("tool10");
    // The name was in the list a moment ago, so an unticked mark below proves that ToolOverFalse
    // emptied it.
    Bones::ToolOverFalse();
    level.in([] { Bones::GetToolData(); });
    EXPECT_EQ(frameOf("record_10"), 1);

    Bones::toolOverArr = {"tool3", "tool10"};
    Bones::removeToolName("tool10");
    Bones::removeToolName("tool5");  // not listed: takes nothing out
    EXPECT_EQ(Bones::toolOverArr, std::vector<std::string>{"tool3"});
    level.in([] { Bones::GetToolData(); });
    EXPECT_EQ(frameOf("record_10"), 1);
}

TEST_F(RecordToolOverTest, ANewOpeningReplacesAnOpenPanelAndTheCloseButtonClosesIt) {
    using Heart = tc::ZL031_heart_4_RecordToolOver;
    level.in([] { Heart::GetToolData(); });
    // Holding the first popup keeps its address in use, so the later comparison cannot meet a new
    // popup at the same address.
    auto first = openPopup();
    Heart::toolOverArr = {"tool11"};
    level.in([] { Heart::GetToolData(); });
    auto second = openPopup();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ui(), nullptr);  // closed
    EXPECT_EQ(frameOf("record_11"), 2);

    world().advance(700);  // the zoom has ended
    auto closeBtn = panel()->getChildByName("closeBtn");
    world().tap(*closeBtn);
    // The popup is unregistered at the tap itself, but its container stays until the closing time
    // below has run.
    EXPECT_EQ(openPopup(), nullptr);
    world().advance(400);
    EXPECT_EQ(second->uiContainer, nullptr);  // gone from the stage
}

TEST_F(RecordToolOverTest, EachLevelPlaysItsOwnPanelSounds) {
    // A null onClose means that closing must add no sound besides the button's click.
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* onOpen;
        const char* onClose;
    };
    const Case cases[] = {
        {"heart", [] { tc::ZL031_heart_4_RecordToolOver::GetToolData(); }, "ZL031_heart_4_sound_panel", nullptr},
        {"ears", [] { tc::ZL032_ears_RecordToolOver::GetToolData(); }, "ZL032_ears_sound_panelOut", "ZL032_ears_sound_panelClose"},
        {"bones", [] { tc::ZL004RecordToolOver::GetToolData(); }, "ZL004_sound_panel", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the exact comparison sees only what this opening plays; a second sound
        // would fail it too.
        eng::SoundMixer::instance().clearPlayLog();
        level.in(c.open);
        EXPECT_EQ(eng::SoundMixer::instance().playLog(), std::vector<std::string>{c.onOpen});
        world().advance(700);
        eng::SoundMixer::instance().clearPlayLog();
        world().tap(*panel()->getChildByName("closeBtn"));
        std::vector<std::string> closing;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        for (const auto& s : eng::SoundMixer::instance().playLog())
            if (s.rfind("ClickSound", 0) != 0) closing.push_back(s);  // the button's own click aside
        EXPECT_EQ(closing, c.onClose ? std::vector<std::string>{c.onClose} : std::vector<std::string>{});
        // Lets this panel finish closing before the next case opens its own.
        world().advance(400);
    }
}

TEST_F(RecordToolOverTest, ARecordedNameBouncesTheIconOnceAndTheIconIgnoresPressesUntilItHasEnded) {
    using Ears = tc::ZL032_ears_RecordToolOver;
    auto i = icon();
    int presses = 0;
    i->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::anonymous([&](eng::Event&) { ++presses; }));
    level.in([&] { Ears::recordPushName("tool3", i); });
    EXPECT_EQ(Ears::toolOverArr, std::vector<std::string>{"tool3"});
    // The icon is shut to presses as soon as the name is recorded, already during the wait before
    // the shrink.
    world().tap(320, 40);
    EXPECT_EQ(presses, 0);
    // The bounce starts late: at 590 ms the scale is still 1, and 220 ms later, at 810 ms, it is
    // down to 0.6.
    world().advance(590);
    EXPECT_DOUBLE_EQ(i->scaleX(), 1);
    world().advance(220);  // 0.81 s: shrunk
    EXPECT_NEAR(i->scaleX(), 0.6, 1e-9);
    EXPECT_NEAR(i->scaleY(), 0.6, 1e-9);
    world().tap(320, 40);
    EXPECT_EQ(presses, 0);
    world().advance(260);  // 1.07 s: sprung back and open to presses again
    EXPECT_NEAR(i->width(), 40, 1e-9);
    EXPECT_NEAR(i->height(), 40, 1e-9);
    world().tap(320, 40);
    EXPECT_EQ(presses, 1);

    // A name already listed is neither added again nor bounced, so the icon stays open to presses
    // and has no tween.
    level.in([&] { Ears::recordPushName("tool3", i); });
    EXPECT_EQ(Ears::toolOverArr.size(), 1u);
    EXPECT_TRUE(i->mouseEnabled());
    EXPECT_FALSE(eng::TweenManager::instance().isTweening(i.get()));
}

TEST_F(RecordToolOverTest, ASecondBounceDuringTheFirstKeepsTheRestingSize) {
    using Ears = tc::ZL032_ears_RecordToolOver;
    auto i = icon();
    level.in([&] { Ears::recordPushName("tool1", i); });
    // 700 ms falls between the untouched size at 590 ms and the full shrink at 810 ms.
    world().advance(700);  // mid shrink
    ASSERT_LT(i->width(), 40);
    // The second bounce begins on a shrunken icon. Were that width taken as the resting size, the
    // icon would end below 40.
    level.in([&] { Ears::recordPushName("tool3", i); });
    EXPECT_FALSE(i->mouseEnabled());
    world().advance(1200);
    EXPECT_NEAR(i->width(), 40, 1e-9);
    EXPECT_NEAR(i->height(), 40, 1e-9);
    EXPECT_TRUE(i->mouseEnabled());
    EXPECT_EQ(Ears::toolOverArr, (std::vector<std::string>{"tool1", "tool3"}));
    level.in([] { Ears::GetToolData(); });
    EXPECT_EQ(frameOf("record_1"), 2);
    EXPECT_EQ(frameOf("record_3"), 2);
}

}  // namespace
