#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "api/API.h"
#include "api/AdAPI.h"
#include "engine/assets/ClassSpace.h"
#include "engine/device/HostSlot.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/SoundControllerButtonProperty.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/GetFreeProperty.h"
#include "support/TestWorld.h"

namespace test {

// One request the game sent to the host.
struct HostRequest {
    std::string name;
    eng::Value data;
};

// A headless world with the main pack loaded, a design stage of 375 by 512 shown unstretched, the
// silent mixer and a host that records every request.
class PropertyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static bool packLoaded = false;
        if (!packLoaded) {
            eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
            packLoaded = true;
        }
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        tc::GameInfo::resetForTests();
        tc::GameInfo::stage = world.stagePtr();
        tc::GameInfo::stageOriginalWidth = tc::GameInfo::screenWidth = 375;
        tc::GameInfo::stageOriginalHeight = tc::GameInfo::screenHeight = 512;
        tc::PropertyManager::resetForTests();
        tc::SoundAssets::resetForTests();
        tc::SoundControllerButtonProperty::resetForTests();
        tc::GameBackgroundSoundManager::resetForTests();
        tc::GetFreeProperty::resetForTests();
        tc::AdAPI::resetForTests();
        tc::API::resetForTests();
    }

    void TearDown() override {
        tc::PropertyManager::resetForTests();
        tc::GameBackgroundSoundManager::resetForTests();
        tc::SoundControllerButtonProperty::resetForTests();
        tc::API::resetForTests();
        eng::HostSlot::remove(tc::API::SLOT_NAME);
        tc::GameInfo::resetForTests();
        eng::SoundMixer::instance().reset();
    }

    // The host arrives and answers every request with none; requests are kept in `requests`.
    void connectHost() {
        auto log = requestLog;
        eng::HostSlot::set(tc::API::SLOT_NAME, eng::Value(eng::Callback([log](const eng::ValueList& args) -> eng::Value {
                               log->push_back({args.empty() ? std::string() : args[0].asText(), args.size() > 1 ? args[1] : eng::Value()});
                               return {};
                           })));
        // A bridge that already looked once finds the host at its next search.
        if (!tc::API::isReady()) world.advance(tc::API::SEARCH_INTERVAL_MS);
        ASSERT_TRUE(tc::API::isReady());
        requestLog->clear();
    }
    std::vector<std::string> requestNames() const {
        std::vector<std::string> names;
        for (const auto& r : *requestLog) names.push_back(r.name);
        return names;
    }

    // A sprite drawn as a w by h rectangle from (0, 0), placed on the stage at (x, y).
    std::shared_ptr<eng::Sprite> box(double w, double h, double x = 0, double y = 0, eng::Container* parent = nullptr) {
        auto s = std::make_shared<eng::Sprite>();
        s->graphics().beginFill(0x3366cc);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        (parent ? *parent : static_cast<eng::Container&>(world.stage())).addChild(s);
        return s;
    }
    // A timeline clip of n frames with a drawn body, standing on the stage.
    std::shared_ptr<eng::TimelineClip> clip(int frames, double w = 60, double h = 40, double x = 0, double y = 0) {
        auto c = std::make_shared<eng::TimelineClip>();
        c->setTotalFrames(frames);
        c->graphics().beginFill(0x22aa55);
        c->graphics().drawRect(0, 0, w, h);
        c->graphics().endFill();
        c->setX(x);
        c->setY(y);
        world.stage().addChild(c);
        return c;
    }

    std::size_t plays(const std::string& soundName) const {
        std::size_t n = 0;
        for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
        return n;
    }

    TestWorld world;
    std::shared_ptr<std::vector<HostRequest>> requestLog = std::make_shared<std::vector<HostRequest>>();
};

}  // namespace test
