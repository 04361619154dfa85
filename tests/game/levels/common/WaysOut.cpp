/*
 * Helpers of the way-out runner that do not depend on the level's type. onStage() takes a snapshot
 * before the level starts, and a later comparison with it shows what was left behind. The tween
 * and sound checks look at process-wide managers, so they also catch what other code started.
 */
#include "game/levels/common/WaysOut.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/core/TypeName.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundMixer.h"
#include "game/GameEvent.h"

namespace test {

void theShellQuits(eng::DisplayObject& document) {
    tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
    document.dispatchEvent(quit);
}

}  // namespace test

namespace test::waysout {

std::vector<eng::DisplayObjectPtr> onStage(TestWorld& world) {
    return world.stage().children();
}

void expectNothingAddedToTheStage(TestWorld& world, const std::vector<eng::DisplayObjectPtr>& before) {
    // Children are compared by identity and only additions fail; one that has gone since the
    // snapshot is not noticed.
    for (const auto& child : world.stage().children())
        EXPECT_NE(std::find(before.begin(), before.end(), child), before.end())
            << "left on the stage: " << eng::typeName(*child) << " \"" << child->name() << "\"";
}

void expectNothingRunning() {
    EXPECT_EQ(eng::TweenManager::instance().activeCount(), 0u) << "a tween still runs after the unload";
    // A channel may still be listed after it stopped, so playing() decides.
    for (const auto& channel : eng::SoundMixer::instance().activeChannels())
        if (channel->playing()) ADD_FAILURE() << "still playing after the unload: " << channel->soundName();
}

std::vector<std::string> reportsOf(const char* report) {
    return report ? std::vector<std::string>{report} : std::vector<std::string>{};
}

}  // namespace test::waysout
