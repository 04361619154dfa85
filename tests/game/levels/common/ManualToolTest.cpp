/*
 * Plays a manual tool by hand: press a version, drag it onto a spot, step frames, release, and
 * compare frames, positions and callback counts. The specs behave in two ways. A hold tool plays
 * its spot while it covers the spot's origin and can be resumed, while a touch tool lets go at the
 * first covering and the spot then runs to its end alone. Setup order matters, because make()
 * needs the body and strip from SetUp, and the counters are fed by the callbacks it attaches.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "game/cure/CureFixture.h"
#include "levels/common/ManualTool.h"
#include "property/core/GetFreeProperty.h"

namespace {

using tc::ManualTool;

// A strip at the bottom with two versions of a manual tool (40 by 40 around their origins; the
// "_2" one carries a badge) and a body holding the spots, 10 frames each, drawn 80 by 60 from
// their origins.
class ManualToolTest : public test::CureFixture {
protected:
    void SetUp() override {
        CureFixture::SetUp();
        // Clears static state from earlier tests, so a badge starts out the same way in each one.
        tc::GetFreeProperty::resetForTests();
        body = std::make_shared<eng::Sprite>();
        stage().addChild(body);
        strip = std::make_shared<eng::Sprite>();
        strip->setY(440);
        stage().addChild(strip);
    }
    std::shared_ptr<eng::TimelineClip> version(const std::string& name, double x) {
        auto v = toolClip(name, x, 0, 40, strip.get());
        // Five frames are enough for the states the tests read, up to frame 5 for a tool at work
        // on its spot.
        v->setTotalFrames(5);
        if (name.ends_with("_2")) {
            auto badge = std::make_shared<eng::Sprite>();
            badge->setName("getfree_mc");
            badge->graphics().beginFill(0xff0000);
            badge->graphics().drawRect(-10, -10, 20, 20);
            badge->graphics().endFill();
            v->addChild(badge);
        }
        return v;
    }
    void make(const tc::ManualToolSpec& spec, const std::string& base, int spots) {
        v1 = version(base + "_1", 80);
        v2 = version(base + "_2", 200);
        // Cuts the four letters of "tool" off the base to name the spot: "tool9" gives "dirty9_1".
        // A base with another prefix length would produce a wrong name. With one spot both
        // versions work on it and s2 stays null; with two, each version has its own.
        s1 = spotClip("dirty" + base.substr(4) + "_1", 10, 150, 150, 80, 60, body.get());
        std::vector<eng::TimelineClipPtr> list{s1};
        if (spots == 2) {
            s2 = spotClip("dirty" + base.substr(4) + "_2", 10, 150, 250, 80, 60, body.get());
            list.push_back(s2);
        }
        tool = std::make_shared<ManualTool>(spec, std::vector<eng::TimelineClipPtr>{v1, v2}, list);
        tool->onPress = [this] { ++presses; };
        tool->onPutBack = [this] { ++putBacks; };
        tool->onFirstCover = [this] { ++covers; };
        tool->onFinished = [this] { ++finishes; };
    }
    // Press the version's centre and move its origin onto a stage point.
    void grabOnto(const eng::TimelineClip& v, eng::Point to) {
        // The art is centred on its origin, so pressing there hits the version and carries the
        // origin exactly to the target. The pointer stays down, and the caller has to release it.
        eng::Point a = v.localToGlobal({0, 0});
        world().press(a.x, a.y);
        moveTo(a, to, 4);
    }
    eng::Point originOf(const eng::DisplayObject& o) const { return o.localToGlobal({0, 0}); }

    std::shared_ptr<eng::Sprite> body, strip;
    std::shared_ptr<eng::TimelineClip> v1, v2, s1, s2;
    std::shared_ptr<ManualTool> tool;
    int presses = 0, putBacks = 0, covers = 0, finishes = 0;
};

TEST_F(ManualToolTest, HoldPlaysTheSpotOnlyWhileTheToolCoversItsOriginAndGoesOnWhereItPaused) {
    make(tc::manual_tools::ZL02_BODY, "tool1", 1);
    grabOnto(*v1, originOf(*s1));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(v2->visible()) << "the other version hides while one is in use";
    EXPECT_TRUE(tool->circleTip() && tool->circleTip()->parentRaw() == s1.get());
    world().frames(3);
    EXPECT_EQ(v1->currentFrame(), 5);
    int paused = s1->currentFrame();
    EXPECT_GT(paused, 1);

    // This point is far from the spot at (150, 150), so the tool is still held but no longer
    // covers it.
    world().move(40, 60);
    world().frames(3);
    EXPECT_EQ(v1->currentFrame(), 4);
    // Read a few frames after the move and not compared with the earlier value, since the spot may
    // play on until the tool notices it has left.
    int afterOff = s1->currentFrame();
    world().frames(3);
    EXPECT_EQ(s1->currentFrame(), afterOff) << "off the point the spot pauses";

    world().release();
    world().frames(1);
    EXPECT_EQ(putBacks, 1);
    EXPECT_TRUE(v2->visible());
    EXPECT_EQ(v1->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(v1->x(), 80);
    EXPECT_EQ(s1->currentFrame(), afterOff);
    EXPECT_FALSE(tool->circleTip());

    grabOnto(*v1, originOf(*s1));
    // Fifteen frames are more than the ten of the spot. The tool finishes and goes home while the
    // pointer is still down, so the release below comes after the end.
    world().frames(15);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(tool->finished());
    EXPECT_EQ(s1->currentFrame(), s1->totalFrames());
    EXPECT_DOUBLE_EQ(v1->x(), 80) << "the finished tool is put back";
    world().release();

    grabOnto(*v1, originOf(*s1));
    world().frames(3);
    EXPECT_EQ(presses, 2) << "a finished tool ignores further presses";
    EXPECT_EQ(finishes, 1);
    world().release();
}

TEST_F(ManualToolTest, CoveringMostOfTheSpotButNotItsOriginPlaysNothing) {
    make(tc::manual_tools::ZL02_BODY, "tool1", 1);
    eng::Point o = originOf(*s1);
    // The 40 by 40 tool then spans x 30 to 70 and y 15 to 55 of the 80 by 60 spot. It lies wholly
    // inside the art but misses the origin at (0, 0), which is the point that counts.
    grabOnto(*v1, {o.x + 50, o.y + 35});
    world().frames(5);
    EXPECT_EQ(s1->currentFrame(), 1);
    EXPECT_EQ(v1->currentFrame(), 4);
    world().release();
}

TEST_F(ManualToolTest, TheBadgeVersionTakesOneTapForTheBadgeAndOneToArmBeforeItDrags) {
    make(tc::manual_tools::ZL02_BODY, "tool1", 1);
    // Three presses have different effects: the first removes the badge and shows frame 1, the
    // second arms the tool and shows frame 2, and the third drags.
    world().tap(*v2);
    EXPECT_FALSE(v2->getChildByName("getfree_mc")->visible());
    EXPECT_EQ(v2->currentFrame(), 1);
    world().press(*v2);
    world().release();
    EXPECT_EQ(presses, 0) << "the arming tap starts no drag";
    EXPECT_EQ(v2->currentFrame(), 2);
    grabOnto(*v2, originOf(*s1));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(v1->visible());
    world().release();
}

TEST_F(ManualToolTest, TouchLetsGoAtTheFirstCoveringAndThePickedVersionsSpotPlaysToItsEnd) {
    make(tc::manual_tools::ZL02_HEART, "tool9", 2);
    // Two taps clear the badge and arm the version, as otherwise the grab below would start no
    // drag.
    world().tap(*v2);
    world().tap(*v2);
    grabOnto(*v2, originOf(*s2));
    EXPECT_TRUE(s2->visible());
    EXPECT_FALSE(s1->visible()) << "the other version's spot hides";
    world().frames(1);
    EXPECT_EQ(covers, 1);
    EXPECT_FALSE(v2->visible());
    // The tool has already let go, so this release must not count as a put-back while the spot
    // still plays.
    world().release();
    world().frames(2);
    EXPECT_EQ(putBacks, 0) << "after the first covering a release changes nothing";
    world().frames(12);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(v2->visible());
    EXPECT_EQ(v2->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(v2->x(), 200);
    EXPECT_EQ(s2->currentFrame(), s2->totalFrames());
}

TEST_F(ManualToolTest, TouchReleasedBeforeCoveringGoesBackAndAToolLeftHiddenComesBackOnPutBack) {
    make(tc::manual_tools::ZL05_EAR, "tool3", 1);
    grabOnto(*v1, {40, 60});
    world().release();
    EXPECT_EQ(putBacks, 1);
    EXPECT_EQ(v1->currentFrame(), 3);

    grabOnto(*v1, originOf(*s1));
    world().frames(15);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(v1->visible()) << "this tool stays hidden at its end";
    // A tool of this spec needs an explicit putBack() before it can be used again. Unlike the
    // ZL02_BODY tool, it accepts a new press after finishing, and because its spot already stands
    // on the last frame, finishes rises to 2 at once.
    tool->putBack();
    EXPECT_TRUE(v1->visible());
    EXPECT_DOUBLE_EQ(v1->x(), 80);
    grabOnto(*v1, originOf(*s1));
    world().frames(2);
    EXPECT_EQ(finishes, 2) << "a spot on its last frame ends at the next touch";
}

}  // namespace
