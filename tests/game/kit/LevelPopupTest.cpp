/*
 * Runs a small pop-up built in code through opening, outcome, close and removal, and checks the
 * sounds, the registry entry, the hooks and the guide hand on the way. Opening registers the panel
 * as a property under the pop-up's id. Closing plays the close sound, drops listeners, timers and
 * guide, and frees the id, and after a delay the pop-up leaves its parent. The fixture opens one
 * pop-up and waits for its zoom, so the tests built on it begin with a pop-up standing open and
 * its timer still pending. Time moves only through the test world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "engine/media/SoundTestSupport.h"
#include "game/cure/CureFixture.h"
#include "game/kit/CureKitLevel.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/LevelPopup.h"
#include "property/PropertyManager.h"
#include "property/core/PopupProperty.h"
#include "support/NamedCase.h"

namespace {

constexpr const char* POPUP_ID = "kitPopup";
constexpr const char* OPEN_FX = "kit_open_fx";
constexpr const char* CLOSE_FX = "kit_close_fx";
constexpr double REMOVE_MS = 300;
constexpr double OUTCOME_CLOSE_MS = 500;
// Has to stay longer than ZOOMED_IN_MS. The timer starts in the pop-up's constructor and must
// still be pending when SetUp is done, or the test that closes the pop-up first would find it
// already run.
constexpr double TIMER_MS = 2000;
constexpr double ZOOMED_IN_MS = 1000;

constexpr tc::LevelPopupSpec SPEC{
    .popupId = POPUP_ID, .scale = 0.9, .openEffect = OPEN_FX, .closeEffect = CLOSE_FX, .removeDelayMs = REMOVE_MS};

// The filled square gives a tap something to hit. At x 20 and x 200 the two 60 wide buttons of the
// pop-up do not overlap.
eng::SpritePtr button(const std::string& name, double x) {
    auto b = std::make_shared<eng::Sprite>();
    b->setName(name);
    b->graphics().beginFill(0xffffff, 1);
    b->graphics().drawRect(0, 0, 60, 60);
    b->graphics().endFill();
    b->setX(x);
    return b;
}

// A pop-up built in code: its "closeBtn" fails and closes; its "winBtn" tells the outcome and
// closes 500 ms later, as the levels' pop-ups do after their success clip.
class KitPopup : public tc::LevelPopup {
public:
    KitPopup() : LevelPopup(SPEC) {
        panel = std::make_shared<eng::Sprite>();
        panel->graphics().beginFill(0x336699, 1);
        panel->graphics().drawRect(0, 0, 300, 200);
        panel->graphics().endFill();
        closeBtn = button("closeBtn", 20);
        winBtn = button("winBtn", 200);
        panel->addChild(closeBtn);
        panel->addChild(winBtn);
        // Listeners added through _subs and timers set with later() belong to the pop-up and go at
        // its close, so neither handler can run on a closed pop-up.
        _subs.add(closeBtn, eng::MouseEvent::CLICK, eng::on(this, &KitPopup::onClose));
        _subs.add(winBtn, eng::MouseEvent::CLICK, eng::on(this, &KitPopup::onWin));
        later(TIMER_MS, [this] { timerRan = true; });
    }
    void show() { openPopup(panel); }
    void showAt(double scale) { openPopup(panel, scale); }
    void guide(const std::shared_ptr<tc::GuideHand>& hand) { showGuide(hand, {10, 10}, {200, 200}); }

    eng::SpritePtr panel, closeBtn, winBtn;
    std::vector<std::string> told;
    bool timerRan = false;
    int closedHooks = 0;
    int removedHooks = 0;

private:
    void onClose(eng::MouseEvent&) {
        // settle() is true for the first caller only. After a win it returns false here, so no
        // "fail" is added, but the pop-up still closes at once.
        if (settle()) told.push_back("fail");
        close();
    }
    void onWin(eng::MouseEvent&) {
        if (!settle()) return;
        told.push_back("success");
        later(OUTCOME_CLOSE_MS, [this] { close(); });
    }
    void onClosed() override { ++closedHooks; }
    void onRemoved() override { ++removedHooks; }
};

class LevelPopupTest : public test::CureFixture {
protected:
    void SetUp() override {
        CureFixture::SetUp();
        tc::ZL004PlayerGuide::resetForTests();
        auto& effects = eng::SoundEffectManager::instance();
        // The sounds are registered before show(), since the open sound plays as part of opening.
        effects.registerSound(OPEN_FX, test::makeSound(OPEN_FX, 10));
        effects.registerSound(CLOSE_FX, test::makeSound(CLOSE_FX, 10));
        popup = std::make_shared<KitPopup>();
        stage().addChild(popup);
        popup->show();
        world().advance(ZOOMED_IN_MS);
    }
    void TearDown() override {
        popup.reset();
        tc::ZL004PlayerGuide::resetForTests();
        CureFixture::TearDown();
    }
    std::size_t plays(const std::string& name) const {
        std::size_t n = 0;
        // The comparison adds 1 for each log entry with this name and 0 for the others.
        for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == name;
        return n;
    }
    bool registered() const { return tc::PropertyManager::getProperty(POPUP_ID) != nullptr; }

    std::shared_ptr<KitPopup> popup;
};

TEST_F(LevelPopupTest, OpeningShowsThePanelUnderItsIdWithItsSound) {
    EXPECT_TRUE(popup->showing());
    EXPECT_EQ(plays(OPEN_FX), 1u);
    EXPECT_EQ(plays(CLOSE_FX), 0u);
    EXPECT_FALSE(popup->closed());
}

// Every order of the ways a pop-up can end: the close sound plays once, the outcome is told at
// most once, and the pop-up leaves the registry and, 300 ms later, its parent.
struct EndingCase : test::NamedCase {
    std::function<void(test::TestWorld&, KitPopup&)> play;
    std::vector<std::string> told;
};

class LevelPopupEnding : public LevelPopupTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LevelPopupEnding, TheCloseSoundPlaysOnceAndThePopupGoes) {
    GetParam().play(world(), *popup);
    // Long enough for the slowest ending: the outcome closes after 500 ms, the removal follows 300
    // ms later, and 100 ms are to spare.
    world().advance(OUTCOME_CLOSE_MS + REMOVE_MS + 100);
    EXPECT_EQ(popup->told, GetParam().told);
    EXPECT_EQ(plays(CLOSE_FX), 1u);
    EXPECT_TRUE(popup->closed());
    EXPECT_FALSE(registered());
    EXPECT_FALSE(popup->parentRaw()) << "the pop-up leaves its parent after its close";
    // Counts, not flags, so a close or removal that ran a second time would show up here.
    EXPECT_EQ(popup->closedHooks, 1);
    EXPECT_EQ(popup->removedHooks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, LevelPopupEnding,
    ::testing::Values(
        EndingCase{{"the close button"}, [](test::TestWorld& w, KitPopup& p) { w.tap(*p.closeBtn); }, {"fail"}},
        EndingCase{{"the close button twice"},
                   [](test::TestWorld& w, KitPopup& p) {
                       w.tap(*p.closeBtn);
                       w.tap(*p.closeBtn);
                   },
                   {"fail"}},
        EndingCase{{"the outcome and its own close"}, [](test::TestWorld& w, KitPopup& p) { w.tap(*p.winBtn); }, {"success"}},
        EndingCase{{"the outcome then the close button before its close"},
                   [](test::TestWorld& w, KitPopup& p) {
                       // The close button gets in before the 500 ms close that the win has set up.
                       // That later close must not play the sound or call the hooks again.
                       w.tap(*p.winBtn);
                       w.tap(*p.closeBtn);
                   },
                   {"success"}},
        EndingCase{{"the level disposes it while open"}, [](test::TestWorld&, KitPopup& p) { p.dispose(); }, {}},
        EndingCase{{"the level disposes it during the outcome"},
                   [](test::TestWorld& w, KitPopup& p) {
                       w.tap(*p.winBtn);
                       p.dispose();
                   },
                   {"success"}},
        EndingCase{{"the level disposes it after the close"},
                   [](test::TestWorld& w, KitPopup& p) {
                       // Lets the removal finish first, so both dispose() calls meet a pop-up that
                       // has already left its parent, and they must change nothing.
                       w.tap(*p.closeBtn);
                       w.advance(REMOVE_MS + 100);
                       p.dispose();
                       p.dispose();
                   },
                   {"fail"}}),
    test::CaseName{});

TEST_F(LevelPopupTest, ListenersAndTimersGoWithTheClose) {
    world().tap(*popup->closeBtn);
    EXPECT_FALSE(popup->closeBtn->hasEventListener(eng::MouseEvent::CLICK));
    EXPECT_FALSE(popup->winBtn->hasEventListener(eng::MouseEvent::CLICK));
    // At this point 1000 ms of the timer's 2000 ms have passed, so this wait goes well beyond the
    // moment it would have run.
    world().advance(TIMER_MS);
    EXPECT_FALSE(popup->timerRan) << "a timer of a closed pop-up never runs";
}

TEST_F(LevelPopupTest, ATimerRunsWhileThePopupStandsOpen) {
    world().advance(TIMER_MS);
    EXPECT_TRUE(popup->timerRan);
}

// A pop-up fitted by its own size gives its share of the stage when it opens; the rest of its
// road (the id, the sounds, the one close) is the same.
TEST_F(LevelPopupTest, AShareGivenAtTheOpeningTakesThePlaceOfTheSpecs) {
    // The width is measured in stage coordinates, so it includes the scale the opening applied. It
    // stands for the spec's 0.9 and is the yardstick for the shares below.
    const double specWidth = popup->panel->getBounds(&stage()).width;
    ASSERT_GT(specWidth, 0);
    popup->dispose();
    // The fixture's pop-up has to be gone first, because the ones in the loop open under the same
    // id.
    world().advance(REMOVE_MS + 100);
    for (double share : {0.45, 0.9, 0.6}) {
        SCOPED_TRACE(share);
        auto fitted = std::make_shared<KitPopup>();
        stage().addChild(fitted);
        fitted->showAt(share);
        world().advance(ZOOMED_IN_MS);
        auto standing = std::dynamic_pointer_cast<tc::PopupProperty>(tc::PropertyManager::getProperty(POPUP_ID));
        ASSERT_TRUE(standing);
        EXPECT_TRUE(fitted->showing());
        EXPECT_EQ(fitted->popupProperty(), standing);
        EXPECT_DOUBLE_EQ(standing->scaleNum, share);
        const double width = fitted->panel->getBounds(&stage()).width;
        // The width must follow the share: 0.45 / 0.9 gives half the measured width, 0.9 the same
        // width, and 0.6 about 0.667 of it.
        EXPECT_NEAR(width / specWidth, share / SPEC.scale, 0.01) << "drawn at its share";
        world().tap(*fitted->closeBtn);
        world().advance(REMOVE_MS + 100);
        EXPECT_EQ(fitted->told, std::vector<std::string>{"fail"});
        EXPECT_FALSE(registered());
        EXPECT_FALSE(fitted->parentRaw());
    }
    // One opening from SetUp and three from the loop make 4. The closes add up the same way, with
    // the dispose() above as the first.
    EXPECT_EQ(plays(OPEN_FX), 4u) << "each opening plays its open sound";
    EXPECT_EQ(plays(CLOSE_FX), 4u) << "and each close its close sound, once";
}

TEST_F(LevelPopupTest, ANewerPopupUnderTheSameIdStaysWhenTheOldOneCloses) {
    auto newer = std::make_shared<eng::Sprite>();
    // Adding a property under an id in use takes the place of the old one. The old pop-up must
    // then free the id only if the entry is still its own, or its close would remove the newer
    // panel.
    tc::PropertyManager::addProperty(newer, std::make_shared<tc::PopupProperty>(false, nullptr, 0.9), POPUP_ID);
    EXPECT_FALSE(popup->showing());
    popup->dispose();
    auto standing = tc::PropertyManager::getProperty(POPUP_ID);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->ui(), newer);
}

TEST(LevelPopupGuide, TheGuideHandIsStoppedAndTakenAwayAtTheClose) {
    // This test has no fixture, so it resets the guide and the property registry itself at both
    // ends. The pop-up and the guide are both made inside the level's scope.
    test::CureKitLevel level;
    tc::ZL004PlayerGuide::resetForTests();
    test::TestWorld world;
    tc::PropertyManager::resetForTests();
    auto popup = level.in([] { return std::make_shared<KitPopup>(); });
    world.stage().addChild(popup);
    auto hand = level.in([] { return tc::ZL004PlayerGuide::instance(); });
    // The pop-up was never opened with show(), so this also covers a guide on a pop-up without a
    // registered panel.
    level.in([&] { popup->guide(hand); });
    EXPECT_TRUE(hand->guiding());
    EXPECT_EQ(hand->parentRaw(), popup.get());
    popup->dispose();
    // Checked without advancing the clock: the guide goes with dispose() itself, not with the
    // later removal of the pop-up.
    EXPECT_FALSE(hand->guiding());
    EXPECT_EQ(hand->parentRaw(), nullptr);
    tc::ZL004PlayerGuide::resetForTests();
    tc::PropertyManager::resetForTests();
}

// A pop-up the level closes by code while its guide shows (the level replaces it, or leaves)
// leaves nothing of the guide listening on the stage or on the pop-up.
struct GuideCase : test::NamedCase {
    std::shared_ptr<tc::GuideHand> (*make)();
};

template <class G>
std::shared_ptr<tc::GuideHand> guideOf() {
    return G::instance();
}

class LevelPopupGuideShown : public LevelPopupTest, public ::testing::WithParamInterface<GuideCase> {
protected:
    static void resetGuides() {
        tc::ZL004PlayerGuide::resetForTests();
        tc::ZL032_ears_PlayerGuide::resetForTests();
        tc::PlayerGuide__quib_94::resetForTests();
    }
    void TearDown() override {
        // The guides are reset while the fixture's pop-up and stage still exist, and the base
        // class takes those down afterwards.
        resetGuides();
        LevelPopupTest::TearDown();
    }
};

TEST_P(LevelPopupGuideShown, ClosedByCodeItLeavesNoListenerOnTheStage) {
    // The level lives until the end of the test body, so its scope is still active during the
    // checks. What is gone by then was taken away by the pop-up's dispose(), not by the end of the
    // level.
    test::CureKitLevel level;
    auto listening = [](const eng::EventDispatcher& d) {
        return d.hasEventListener(eng::MouseEvent::MOUSE_DOWN) || d.hasEventListener(eng::MouseEvent::MOUSE_UP);
    };
    ASSERT_FALSE(listening(stage())) << "the stage starts without press listeners";
    auto hand = level.in(GetParam().make);
    level.in([&] { popup->guide(hand); });
    ASSERT_TRUE(hand->guiding());
    // Which of the two listens depends on the kind: the stage kinds wait on the stage, while the
    // container kind waits on the pop-up it was added to.
    EXPECT_TRUE(listening(stage()) || listening(*popup)) << "the guide waits for a press";

    popup->dispose();
    world().advance(REMOVE_MS + 100);
    EXPECT_FALSE(popup->parentRaw());
    EXPECT_FALSE(hand->guiding());
    EXPECT_FALSE(listening(stage())) << "the pop-up is gone, and so is its guide";
    EXPECT_FALSE(listening(*popup));
}

INSTANTIATE_TEST_SUITE_P(
    Kit, LevelPopupGuideShown,
    ::testing::Values(GuideCase{{"on the stage, ended by a press"}, &guideOf<tc::ZL004PlayerGuide>},
                      GuideCase{{"on the stage, ended after a press or release"}, &guideOf<tc::ZL032_ears_PlayerGuide>},
                      GuideCase{{"in the pop-up"}, &guideOf<tc::PlayerGuide__quib_94>}),
    test::CaseName{});

}  // namespace
