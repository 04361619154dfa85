#include <gtest/gtest.h>

#include "game/cure/CureFixture.h"
#include "game/kit/CureKitLevel.h"
#include "modules/cure/CureModule.h"

namespace {

using tc::CureEvent;

// A child treats a patient with two spots of dirt: the sponge is held on the first until it is
// clean, then dabbed on the second, which cleans itself once touched.
class CureE2eTest : public test::CureFixture {
protected:
    test::CureKitLevel level;
};

TEST_F(CureE2eTest, DraggingTheSpongeOverBothSpotsCleansThePatientOnce) {
    auto scene = level.create<eng::Sprite>("CureKitScene_C");
    stage().addChild(scene);
    auto module = level.in([] { return std::make_shared<tc::CureModule>(); });
    int allClean = 0, spotsClean = 0;
    std::vector<std::string> toolDone;
    level.in([&] {
        module->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::anonymous([&](eng::Event&) { ++allClean; }));
        module->addEventListener(CureEvent::DIRTY_CLEANED, eng::anonymous([&](eng::Event&) { ++spotsClean; }));
        module->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::anonymous([&](eng::Event& e) {
                                     toolDone.push_back(static_cast<CureEvent&>(e).toolItem()->ui()->name());
                                 }));
        module->addCureItemUI(scene->getChildByName("dirty1_1"));
        module->addCureItemUI(scene->getChildByName("dirty1_2$1"));
        module->addToolItemUI(world().find(*scene, "toolTray/tool1"));
    });
    auto sponge = world().find(*scene, "toolTray/tool1");
    auto first = scene->getChildByName("dirty1_1");
    auto second = scene->getChildByName("dirty1_2$1");
    eng::Point home{sponge->x(), sponge->y()};

    world().drag(*sponge, test::TestWorld::centreOf(*first), 8, 400);
    EXPECT_EQ(spotsClean, 1);
    EXPECT_EQ(allClean, 0);
    EXPECT_EQ(sponge->x(), home.x);
    EXPECT_EQ(sponge->y(), home.y);

    // A quick dab: the second spot plays on by itself after the sponge has gone home.
    world().drag(*sponge, test::TestWorld::centreOf(*second), 8, 0);
    EXPECT_EQ(spotsClean, 1);
    world().frames(10);
    EXPECT_EQ(spotsClean, 2);
    EXPECT_EQ(allClean, 1);
    EXPECT_EQ(toolDone, std::vector<std::string>{"tool1"});
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(second)->currentFrame(), 6);

    world().frames(30);
    EXPECT_EQ(allClean, 1);
    EXPECT_GE(plays("EffectSound1_C"), 2u);
}

}  // namespace
