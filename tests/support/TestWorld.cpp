/*
 * Starts the process-wide frame loop, tweens, drag state and random generator afresh around a new
 * stage, then feeds that stage pointer input. Paths and objects are first turned into stage
 * points, and the point forms of press, move and release do the rest. Since the loop and the
 * current stage are global, use one world at a time.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/display/Sprite.h"

namespace test {

TestWorld::TestWorld(double w, double h) {
    auto& loop = eng::FrameLoop::instance();
    _clock = std::make_shared<eng::ManualClock>();
    loop.setFrameRate(30);
    loop.setClock(_clock);
    loop.reset();
    eng::TweenManager::instance().reset();
    eng::Stage::setDragged(nullptr);
    eng::Random::instance().seed(12345);
    _stage = std::make_shared<eng::Stage>(w, h);
    eng::Stage::setCurrent(_stage);
}

TestWorld::~TestWorld() {
    eng::Stage::setDragged(nullptr);
    eng::Stage::setCurrent(nullptr);
    eng::FrameLoop::instance().reset();
    eng::TweenManager::instance().reset();
}

// Each part is looked up among the children of the object found before it. For "a/b", a must be a
// container, or the lookup of b returns null. An empty path also gives null, as the loop never
// runs.
eng::DisplayObjectPtr TestWorld::find(const eng::Container& from, const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const eng::Container* cur = &from;
    eng::DisplayObjectPtr found;
    while (std::getline(ss, part, '/')) {
        if (!cur) return nullptr;
        found = cur->getChildByName(part);
        if (!found) return nullptr;
        cur = dynamic_cast<eng::Container*>(found.get());
    }
    return found;
}

eng::DisplayObjectPtr TestWorld::find(const std::string& path) const { return find(*_stage, path); }

eng::Point TestWorld::centreOf(const eng::DisplayObject& obj) {
    eng::Rect r = obj.getBounds(obj.root());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

eng::Point TestWorld::centreOf(const std::string& path) const {
    auto o = find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return centreOf(*o);
}

void TestWorld::tap(const std::string& path) {
    auto p = centreOf(path);
    tap(p.x, p.y);
}

void TestWorld::tap(const eng::DisplayObject& obj) {
    auto p = centreOf(obj);
    tap(p.x, p.y);
}

void TestWorld::press(const std::string& path) {
    auto p = centreOf(path);
    press(p.x, p.y);
}

void TestWorld::press(const eng::DisplayObject& obj) {
    auto p = centreOf(obj);
    press(p.x, p.y);
}

// The target's centre is taken once, before the press, so a target that moves during the drag is
// not followed.
void TestWorld::drag(const eng::DisplayObject& from, const eng::DisplayObject& to, int steps, double holdMs) {
    drag(from, centreOf(to), steps, holdMs);
}

void TestWorld::drag(const eng::DisplayObject& from, const eng::Point& to, int steps, double holdMs) {
    eng::Point a = centreOf(from);
    press(a.x, a.y);
    frames(1);
    // At least one step avoids a division by zero and makes the pointer reach the target. From x 0
    // to 80 in 8 steps, the moves go to 10, 20 and so on up to 80, with a frame after each.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        move(a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t);
        frames(1);
    }
    if (holdMs > 0) advance(holdMs);
    release(to.x, to.y);
    frames(1);
}

void TestWorld::drag(const std::string& fromPath, const std::string& toPath, int steps, double holdMs) {
    // Both paths are resolved before the press, so a missing one throws with no pointer input
    // sent.
    drag(*get(fromPath), centreOf(toPath), steps, holdMs);
}

void TestWorld::pressAndHoldOver(const eng::DisplayObject& from, const eng::DisplayObject& to, double holdMs, int steps) {
    eng::Point a = centreOf(from);
    eng::Point b = centreOf(to);
    press(a.x, a.y);
    frames(1);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        frames(1);
    }
    // The pointer stays down at the target afterwards; the caller has to release it.
    advance(holdMs);
}

}  // namespace test
