/*
 * Checks which object the stage picks under the pointer and which mouse events follow from
 * presses, moves and releases. Each test builds a small display tree in a fresh TestWorld, then
 * either asks the stage for its target at a point or drives the pointer through the world and
 * checks what the listeners recorded. Log listeners on the stage see what bubbles up from the
 * target. Where objects overlap, the one added later lies on top, so the order of the addChild
 * calls is part of each setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// The drawing sits in a child Shape, so a hit has to pass from the face up to the named sprite.
// The rectangle starts at the sprite's origin, which makes x and y its top left corner in the
// parent's space.
SpritePtr button(const std::string& name, double x, double y, double w = 100, double h = 50) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(0x88cc88);
    face->graphics().drawRect(0, 0, w, h);
    s->addChild(face);
    return s;
}

// Relies on targetAt giving an object for the point. Where nothing is hit that object is the
// stage, which is recognised by address, not by name.
std::string nameAt(test::TestWorld& world, double x, double y) {
    DisplayObject* t = world.stage().targetAt(x, y);
    return t == &world.stage() ? "stage" : t->name();
}

// Logs every pointer event type that reaches the stage, with its target's name.
void logAtStage(test::TestWorld& world, Log& log) {
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::RELEASE_OUTSIDE}) {
        world.stage().addEventListener(type, on(&world.stage(), type, [&log, &world, type](Event& e) {
                                           auto* t = static_cast<DisplayObject*>(e.target());
                                           log.push_back(std::string(type) + ":" + (t == &world.stage() ? "stage" : t->name()));
                                       }));
    }
}

}  // namespace

TEST(Pointer, TheTopmostDrawnObjectIsTheTarget) {
    test::TestWorld world;
    auto low = button("low", 0, 0);
    auto high = button("high", 50, 0);
    world.stage().addChild(low);
    world.stage().addChild(high);
    auto ring = std::make_shared<Sprite>();
    ring->setName("ring");
    ring->setX(200);
    ring->setY(200);
    // The circle's centre is (50, 50) in the sprite, so (250, 250) on the stage, with radius 50.
    // The point (203, 203) is 47 away on both axes, about 66 from the centre, and misses.
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(50, 50, 50);
    world.stage().addChild(ring);

    EXPECT_EQ(nameAt(world, 10, 10), "low");
    EXPECT_EQ(nameAt(world, 60, 10), "high");  // a shape hands its hit to its sprite
    EXPECT_EQ(nameAt(world, 300, 10), "stage");
    EXPECT_EQ(nameAt(world, 250, 250), "ring");
    EXPECT_EQ(nameAt(world, 203, 203), "stage");  // inside the ring's box but off its drawing
}

TEST(Pointer, InvisibleSubtreesAndDisabledObjectsLetThePointerThrough) {
    test::TestWorld world;
    auto under = button("under", 0, 0);
    auto over = button("over", 0, 0);
    auto inner = button("inner", 0, 0, 20, 20);
    over->addChild(inner);
    world.stage().addChild(under);
    world.stage().addChild(over);

    EXPECT_EQ(nameAt(world, 10, 10), "inner");
    EXPECT_EQ(nameAt(world, 50, 10), "over");
    over->setMouseEnabled(false);  // its own drawing lets the pointer through, its children still take it
    EXPECT_EQ(nameAt(world, 10, 10), "inner");
    EXPECT_EQ(nameAt(world, 50, 10), "under");
    over->setMouseEnabled(true);
    // Hiding over takes inner with it, although inner's own flag is still on, so the hit falls to
    // under.
    over->setVisible(false);
    EXPECT_EQ(nameAt(world, 10, 10), "under");
    over->setVisible(true);
    inner->setVisible(false);
    EXPECT_EQ(nameAt(world, 10, 10), "over");
}

TEST(Pointer, AContainerWithoutMouseChildrenTakesEveryHitOnItsChildren) {
    test::TestWorld world;
    auto under = button("under", 0, 0);
    auto group = std::make_shared<Sprite>();
    group->setName("group");
    auto inner = button("inner", 0, 0, 20, 20);
    // This flag makes no difference below: once the group has mouseChildren off, a hit on inner's
    // drawing goes to the group even though inner itself takes no input.
    inner->setMouseEnabled(false);
    auto deep = button("deep", 0, 30, 20, 20);
    inner->addChild(deep);
    group->addChild(inner);
    world.stage().addChild(under);
    world.stage().addChild(group);
    group->setMouseChildren(false);

    EXPECT_EQ(nameAt(world, 10, 10), "group");
    EXPECT_EQ(nameAt(world, 10, 40), "group");  // a grandchild's drawing counts too
    EXPECT_EQ(nameAt(world, 50, 10), "under");  // outside every drawing of the group
    group->setMouseEnabled(false);  // neither it nor its children take input
    EXPECT_EQ(nameAt(world, 10, 10), "under");
}

TEST(Pointer, MasksAndCollapsedObjectsCatchNothingOutsideTheirDrawing) {
    test::TestWorld world;
    auto under = button("under", 0, 0, 375, 512);
    auto masked = button("masked", 0, 0, 200, 200);
    auto maskShape = std::make_shared<Shape>();
    maskShape->graphics().beginFill(0);
    maskShape->graphics().drawRect(0, 0, 50, 50);
    world.stage().addChild(under);
    world.stage().addChild(masked);
    // The mask lies above masked, yet (10, 10) must answer masked, so a shape in use as a mask
    // takes no hit itself. The point (100, 100) is inside masked's 200 by 200 face but outside the
    // 50 by 50 mask, and falls through to under.
    world.stage().addChild(maskShape);
    masked->setMask(maskShape);
    EXPECT_EQ(nameAt(world, 10, 10), "masked");
    EXPECT_EQ(nameAt(world, 100, 100), "under");

    // A pop-up that grows from size 0 must not take the pointer while it is collapsed.
    auto popup = button("popup", 0, 0, 375, 512);
    popup->setScaleX(0);
    popup->setScaleY(0);
    world.stage().addChild(popup);
    EXPECT_EQ(nameAt(world, 100, 100), "under");
    // With both scales at 0 the whole pop-up shrinks to its origin, and such a scale has no
    // inverse to map a point back with. So the origin is the point most likely to hit it by
    // mistake.
    EXPECT_EQ(nameAt(world, 0, 0), "masked");
}

TEST(Pointer, ClickNeedsPressAndReleaseOnTheSameTargetAndEventsBubbleWithStagePoints) {
    test::TestWorld world;
    auto panel = std::make_shared<Sprite>();
    panel->setName("panel");
    panel->setX(100);
    panel->setY(100);
    auto ok = button("ok", 10, 10);
    auto no = button("no", 10, 100);
    panel->addChild(ok);
    panel->addChild(no);
    world.stage().addChild(panel);
    Log log;
    logAtStage(world, log);
    MouseEvent seen("none", 0, 0);
    ok->addEventListener(MouseEvent::CLICK, on(ok.get(), "c", [&](Event& e) { seen = static_cast<MouseEvent&>(e); }));

    world.tap("panel/ok");
    EXPECT_EQ(log, (Log{"mouseDown:ok", "mouseUp:ok", "click:ok"}));
    // The tap lands in the middle of the 100 by 50 face: panel offset, button offset and half the
    // face give the stage point (160, 135).
    EXPECT_DOUBLE_EQ(seen.stageX, 100 + 10 + 50);
    EXPECT_DOUBLE_EQ(seen.localX, 50);  // in the target's own space
    EXPECT_DOUBLE_EQ(seen.stageY, 100 + 10 + 25);

    log.clear();
    // ok spans y 110 to 160 on the stage and no spans 200 to 250. The up goes to the object now
    // under the pointer, while ok, which took the press, is told by releaseOutside and gets no
    // click.
    world.press(120, 120);
    world.move(120, 220);
    world.release(120, 220);
    EXPECT_EQ(log, (Log{"mouseDown:ok", "mouseUp:no", "releaseOutside:ok"}));
}

TEST(Pointer, ThePointerIsCapturedWhilePressedSoAnUpOutsideTheWindowReachesTheStage) {
    test::TestWorld world;
    auto big = button("big", -100, -100, 600, 800);  // reaches beyond the window
    world.stage().addChild(big);
    Log log;
    logAtStage(world, log);
    int moves = 0;
    world.stage().addEventListener(MouseEvent::MOUSE_MOVE, on(&world.stage(), "m", [&](Event& e) {
                                       if (e.target() == &world.stage()) ++moves;
                                   }));
    world.press(50, 50);
    world.move(-30, 700);
    // x = -30 is within big's span of -100 to 500, but the point is outside the window, so the up
    // goes to the stage.
    world.release(-30, 700);
    EXPECT_EQ(log, (Log{"mouseDown:big", "mouseUp:stage", "releaseOutside:big"}));
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(world.stage().pointerDown());
    EXPECT_DOUBLE_EQ(world.stage().mouseX(), -30);

    // Pressing empty stage and releasing outside is no click either.
    log.clear();
    // With big hidden the press falls on the stage. Press and release then share one target, so it
    // is the release point outside the window that rules out the click.
    big->setVisible(false);
    world.press(50, 50);
    world.release(400, 50);
    EXPECT_EQ(log, (Log{"mouseDown:stage", "mouseUp:stage", "releaseOutside:stage"}));
}

TEST(Pointer, ListenersThatDropTheirButtonDoNotBreakThePointer) {
    test::TestWorld world;
    auto panel = std::make_shared<Sprite>();
    world.stage().addChild(panel);
    auto b = button("b", 0, 0);
    panel->addChild(b);
    std::weak_ptr<Sprite> weak = b;
    int ups = 0, clicks = 0;
    b->addEventListener(MouseEvent::MOUSE_UP, on(b.get(), "up", [&](Event&) {
                            ++ups;
                            // After these two calls neither the tree nor the test owns the button,
                            // in the middle of its own mouseUp, and the click is still to come.
                            panel->removeChildren();
                            b.reset();
                        }));
    b->addEventListener(MouseEvent::CLICK, on(b.get(), "click", [&](Event&) { ++clicks; }));
    world.tap(10, 10);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);  // the press target lives until the click has been sent
    EXPECT_TRUE(weak.expired());

    // A press target dropped while pressed is simply forgotten.
    auto c = button("c", 0, 0);
    world.stage().addChild(c);
    world.press(10, 10);
    world.stage().removeChild(c);
    c.reset();
    // The release finds its press target gone. The tap and the move after it check that no stale
    // pointer is left for later input.
    world.release(10, 10);
    world.tap(10, 10);
    world.move(20, 20);
    SUCCEED();
}

TEST(Pointer, MoveOverAndOutFollowTheTarget) {
    test::TestWorld world;
    auto a = button("a", 0, 0);
    world.stage().addChild(a);
    Log log;
    for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
        a->addEventListener(type, on(a.get(), type, [&log, type](Event&) { log.push_back(type); }));
    world.move(10, 10);
    world.move(20, 10);
    world.move(200, 200);
    world.move(10, 10);
    world.stage().pointerLeave();
    EXPECT_EQ(log, (Log{"mouseOver", "mouseOut", "mouseOver", "mouseOut"}));
}

TEST(Pointer, DragFollowsThePointerAndHoldsOverATarget) {
    test::TestWorld world;
    auto tool = button("tool1", 0, 0, 20, 20);
    auto spot = button("spot", 200, 300, 40, 40);
    auto strip = std::make_shared<Sprite>();
    strip->setName("toolMc");
    strip->addChild(tool);
    world.stage().addChild(spot);
    world.stage().addChild(strip);
    int heldFrames = 0;
    tool->addEventListener(MouseEvent::MOUSE_DOWN, on(tool.get(), "down", [&](Event&) { tool->startDrag(); }));
    // Heard at the stage, so the drag ends whichever object is under the pointer at the release.
    world.stage().addEventListener(MouseEvent::MOUSE_UP, on(tool.get(), "up", [&](Event&) { tool->stopDrag(); }));
    tool->addEventListener(Event::ENTER_FRAME, on(tool.get(), "f", [&](Event&) {
                               if (world.stage().pointerDown() && tool->hitTestObject(*spot)) ++heldFrames;
                           }));
    world.drag("toolMc/tool1", "spot", 4, 1000);
    EXPECT_FALSE(tool->isDragging());
    // The drag runs from the tool's centre (10, 10) to the spot's centre (220, 320). The press
    // point stays 10 in from the tool's corner on both axes, which leaves the tool at (210, 310).
    EXPECT_DOUBLE_EQ(tool->x(), 210);  // the press point kept its place on the tool
    EXPECT_DOUBLE_EQ(tool->y(), 310);
    EXPECT_GE(heldFrames, 30);  // a second of frames over the spot
}
