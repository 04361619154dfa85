/*
 * Builds SDL events by hand, passes them to an InputMapper and compares the events a stage button
 * then receives with an expected log. Handling an event only queues it: listeners run when the
 * frame loop takes its turn, so each test sends its input first, calls turn and then reads the
 * log. The fixture also records the requests to capture the mouse, which are expected in pairs, on
 * at the press and off at the release.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/InputMapper.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "support/TestWorld.h"

namespace {

// The defaults describe an ordinary left button of a real mouse; tests override them to imitate
// other buttons or the mouse events SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixel positions of the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 ev, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

// A 375 x 512 stage in a 750 x 1024 window; a button fills the stage's top-left quarter.
class InputMapperTest : public ::testing::Test {
protected:
    // Declared before the mapper because members are built in this order and the mapper needs the
    // world's stage.
    test::TestWorld world;
    eng::InputMapper input{world.stagePtr()};
    std::shared_ptr<eng::Sprite> button = std::make_shared<eng::Sprite>();
    std::vector<std::string> log;
    std::vector<bool> captures;

    void SetUp() override {
        // Two pixels make one stage unit on both axes, so a press at pixel 100,200 is logged as
        // 50,100.
        input.setWindowSize(750, 1024);
        input.setCapture([this](bool on) { captures.push_back(on); });
        // The button needs a drawn area to be hit; without it the pointer would find nothing
        // there.
        button->graphics().beginFill(0);
        button->graphics().drawRect(0, 0, 187, 256);
        world.stage().addChild(button);
        for (const char* type : {eng::MouseEvent::MOUSE_DOWN, eng::MouseEvent::MOUSE_UP, eng::MouseEvent::CLICK,
                                 eng::MouseEvent::RELEASE_OUTSIDE}) {
            button->addEventListener(type, eng::on(button.get(), type, [this](eng::Event& e) {
                auto& m = static_cast<eng::MouseEvent&>(e);
                // Coordinates are cut to whole numbers, so 112.5 is logged as 112.
                log.push_back(e.type() + "@" + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
            }));
        }
        // Logged next to the button's events, so the tests can check the order between the two.
        world.stage().addEventListener("mouseLeave", eng::on(button.get(), "leave", [this](eng::Event&) { log.push_back("leave"); }));
        world.stage().addEventListener(eng::Event::DEACTIVATE,
                                       eng::on(button.get(), "deactivate", [this](eng::Event&) { log.push_back("deactivate"); }));
    }
    void send(const SDL_Event& e) { input.handle(e); }
    void turn() { eng::FrameLoop::instance().turn(); }
};

TEST_F(InputMapperTest, WithBarsBesideTheStageThePointerIsMappedThroughTheStagesPart) {
    // A 1000-wide window shows the stage in its middle 750 pixels.
    input.setWindowSize(1000, 1024);
    // The bar's 125 pixels are subtracted before scaling: pixel 225 becomes (225 - 125) / 2 = 50.
    input.setViewport(125, 0, 750, 1024);
    EXPECT_EQ(input.toStage(125, 0), (eng::Point{0, 0}));
    EXPECT_EQ(input.toStage(875, 1024), (eng::Point{375, 512}));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 225, 200));
    send(mouseButton(SDL_MOUSEBUTTONUP, 225, 200));
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@50,100", "mouseUp@50,100", "click@50,100"}));
    // Pixel 60 lies left of the stage, at (60 - 125) / 2 = -32.5 units, where the button does not
    // reach.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 200));
    send(mouseButton(SDL_MOUSEBUTTONUP, 60, 200));
    turn();
    EXPECT_EQ(log.size(), 3u) << "a tap on the bar left of the stage reaches no button";
}

TEST_F(InputMapperTest, MouseIsMappedToStageUnitsAndReachesTheStageOnTheNextTurn) {
    EXPECT_EQ(input.toStage(750, 1024), (eng::Point{375, 512}));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(log.empty()) << "input waits for the loop";
    // The move adds no log entry, as the button has no listener for it, but the release and the
    // click take place at the new position.
    send(mouseMotion(120, 220));
    send(mouseButton(SDL_MOUSEBUTTONUP, 120, 220));
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@50,100", "mouseUp@60,110", "click@60,110"}));
    EXPECT_EQ(world.stage().mouseX(), 60);
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
}

TEST_F(InputMapperTest, AReleaseOutsideTheWindowStillArrivesAndThePointerLeaves) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    // Leaving while the button is held must not end the press: the leave is logged only after the
    // release.
    send(windowEvent(SDL_WINDOWEVENT_LEAVE));
    send(mouseMotion(-40, 200));
    // With capture on, positions outside the window still arrive; -40 pixels become -20 units, and
    // the button hears releaseOutside instead of mouseUp and click.
    send(mouseButton(SDL_MOUSEBUTTONUP, -40, 200));
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@50,100", "releaseOutside@-20,100", "leave"}));
    EXPECT_FALSE(input.pressed());
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
}

TEST_F(InputMapperTest, LeavingTheWindowWithNothingPressedLeavesAtOnce) {
    send(mouseMotion(100, 100));
    send(windowEvent(SDL_WINDOWEVENT_LEAVE));
    turn();
    EXPECT_EQ(log, std::vector<std::string>{"leave"});
}

TEST_F(InputMapperTest, LosingFocusReleasesThePointer) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    // Losing focus counts as a release at the last known position, but outside the button's reach,
    // so no click follows. The release comes before the deactivation.
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));  // the late up belongs to nobody
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@50,100", "releaseOutside@50,100", "deactivate"}));
    EXPECT_FALSE(world.stage().pointerDown());
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
}

TEST_F(InputMapperTest, OnlyTheFirstFingerAndTheLeftButtonPoint) {
    // Finger 7 owns the pointer until it lifts. Its 0.2 of 375 units is 75 and 0.25 of 512 is 128.
    send(finger(SDL_FINGERDOWN, 7, 0.2f, 0.25f));
    send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    send(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    // SDL's mouse copy of a touch and other buttons are ignored.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 900, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONUP, 600, 900, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 900));  // while the finger is down
    send(finger(SDL_FINGERMOTION, 7, 0.3f, 0.25f));
    send(finger(SDL_FINGERUP, 7, 0.3f, 0.25f));
    turn();
    // Lifting the finger also sends a leave, since a finger, unlike a mouse, does not hover
    // afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@75,128", "mouseUp@112,128", "click@112,128", "leave"}));
    EXPECT_TRUE(captures.empty()) << "fingers need no capture";
}

TEST_F(InputMapperTest, AResizedWindowMapsWithItsNewSize) {
    // The new width makes one pixel one unit across while the height keeps two, so pixel 100,200
    // now maps to 100,100: each axis has its own scale.
    send(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 375, 1024));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    turn();
    EXPECT_EQ(log.front(), "mouseDown@100,100");
}

TEST_F(InputMapperTest, InputForAStageThatIsGoneIsDropped) {
    auto stage = std::make_shared<eng::Stage>();
    eng::InputMapper lonely(stage);
    // A press asks for the mouse capture, which has no part in this test, so the function does
    // nothing.
    lonely.setCapture([](bool) {});
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    lonely.handle(down);
    // Gives up the test's stage after the press has been queued but before the loop delivers it.
    stage.reset();
    turn();
    // There is nothing left to inspect; getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
