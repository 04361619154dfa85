#include "game/levels/common/WaysOut.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundMixer.h"
#include "engine/time/FrameLoop.h"

namespace test::waysout {

Before lookBefore(TestWorld& world) {
    Before b;
    b.onStage = world.stage().children();
    for (const auto& channel : eng::SoundMixer::instance().activeChannels()) b.channels.push_back(channel.get());
    return b;
}

void expectNothingOfTheLevelLeft(TestWorld& world, const Before& before) {
    for (const auto& child : world.stage().children())
        EXPECT_NE(std::find(before.onStage.begin(), before.onStage.end(), child), before.onStage.end())
            << "left on the stage: " << child->name();
    EXPECT_EQ(eng::TweenManager::instance().activeCount(), 0u) << "a tween still runs";
    EXPECT_TRUE(std::isinf(eng::FrameLoop::instance().nextDueTime()))
        << "a delayed call or timer is still pending, due at " << eng::FrameLoop::instance().nextDueTime()
        << " (now " << world.now() << ")";
    for (const auto& channel : eng::SoundMixer::instance().activeChannels())
        if (channel->playing() && std::find(before.channels.begin(), before.channels.end(), channel.get()) == before.channels.end())
            ADD_FAILURE() << "still playing: " << channel->soundName();
}

std::vector<std::string> reportsOf(const char* report) {
    return report ? std::vector<std::string>{report} : std::vector<std::string>{};
}

}  // namespace test::waysout
