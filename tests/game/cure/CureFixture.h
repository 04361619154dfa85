#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "layout/GameInfo.h"
#include "manager/TipManager.h"
#include "modules/cure/CureModule.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"

namespace test {

// A treatment screen built in code on a 375 by 512 stage shown unstretched: the main pack for
// the hint, sparkle and sounds, in-memory saved data and the silent mixer. Spots are drawn as
// rectangles from their origin, tools as squares centred on theirs, so pressing a tool's centre
// presses its origin.
class CureFixture : public ::testing::Test {
protected:
    // The main pack is loaded before the test's own members are made: a treatment module takes
    // its default sounds from it when it is constructed.
    CureFixture() {
        if (!eng::ClassSpace::main()->library()) eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
    }

    void SetUp() override {
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        eng::SoundEffectManager::instance().clear();
        tc::GameInfo::stage = harness.world().stagePtr();
        tc::GameInfo::stageOriginalWidth = tc::GameInfo::screenWidth = 375;
        tc::GameInfo::stageOriginalHeight = tc::GameInfo::screenHeight = 512;
        tc::GameInfo::dpiScaleFactor = 1;
        tc::PropertyManager::resetForTests();
        tc::SoundAssets::resetForTests();
        tc::TipManager::resetForTests();
    }

    void TearDown() override {
        tc::TipManager::resetForTests();
        tc::PropertyManager::resetForTests();
        eng::SoundEffectManager::instance().clear();
        eng::SoundMixer::instance().reset();
    }

    TestWorld& world() { return harness.world(); }
    eng::Stage& stage() { return harness.stage(); }

    // A spot of n frames, drawn w by h from its origin at (x, y).
    std::shared_ptr<eng::TimelineClip> spotClip(const std::string& name, int frames, double x, double y, double w = 60, double h = 40,
                                                eng::Container* parent = nullptr) {
        auto c = std::make_shared<eng::TimelineClip>();
        c->setName(name);
        c->setTotalFrames(frames);
        c->graphics().beginFill(0x885522);
        c->graphics().drawRect(0, 0, w, h);
        c->graphics().endFill();
        c->setX(x);
        c->setY(y);
        (parent ? *parent : static_cast<eng::Container&>(stage())).addChild(c);
        return c;
    }

    // A tool of four status frames, drawn size by size around its origin at (x, y).
    std::shared_ptr<eng::TimelineClip> toolClip(const std::string& name, double x, double y, double size = 30,
                                                eng::Container* parent = nullptr) {
        auto c = std::make_shared<eng::TimelineClip>();
        c->setName(name);
        c->setTotalFrames(4);
        c->graphics().beginFill(0x2255cc);
        c->graphics().drawRect(-size / 2, -size / 2, size, size);
        c->graphics().endFill();
        c->setX(x);
        c->setY(y);
        (parent ? *parent : static_cast<eng::Container&>(stage())).addChild(c);
        return c;
    }

    // What a level listening on the module hears, one line per event: the type and, in
    // brackets, the status ("toolStatusChange"), the new current spot ("toolCurrentDirtyChange")
    // or the spot's key.
    void listen(const std::shared_ptr<tc::CureModule>& module) {
        const char* types[] = {tc::CureEvent::DIRTY_AIMED,           tc::CureEvent::DIRTY_CATCHED,
                               tc::CureEvent::DIRTY_RELEASED,        tc::CureEvent::DIRTY_CLEANING_PROGRESS,
                               tc::CureEvent::DIRTY_CLEANED,         tc::CureEvent::TOOL_STATUS_CHANGE,
                               tc::CureEvent::TOOL_CURRENT_DIRTY_CHANGE, tc::CureEvent::TOOL_CLEANING_PROGRESS,
                               tc::CureEvent::TOOL_ALL_DIRTY_CLEANED, tc::CureEvent::MODULE_ALL_DIRTY_CLEANED};
        auto log = events;
        for (const char* t : types)
            module->addEventListener(t, eng::anonymous([log](eng::Event& e) {
                                         auto& c = static_cast<tc::CureEvent&>(e);
                                         std::string line = c.type();
                                         if (c.type() == tc::CureEvent::TOOL_STATUS_CHANGE) line += "(" + c.toolItem()->status() + ")";
                                         else if (c.type() == tc::CureEvent::TOOL_CURRENT_DIRTY_CHANGE)
                                             line += "(" + (c.cureItem() ? c.cureItem()->ui()->name() : std::string("null")) + ")";
                                         else if (c.cureItem()) line += "(" + c.cureItem()->ui()->name() + ")";
                                         log->push_back(line);
                                     }));
    }
    // The lines heard so far, emptied; progress lines left out unless asked for.
    std::vector<std::string> take(bool withProgress = false) {
        std::vector<std::string> out;
        for (const auto& l : *events)
            if (withProgress || l.find("Progress") == std::string::npos) out.push_back(l);
        events->clear();
        return out;
    }

    // Press on the tool's origin and move onto a stage point in steps, a frame after each.
    void pressAndMove(const eng::DisplayObject& tool, eng::Point to, int steps = 4) {
        eng::Point a = tool.localToGlobal({0, 0});
        world().press(a.x, a.y);
        moveTo(a, to, steps);
    }
    void moveTo(eng::Point a, eng::Point to, int steps = 4) {
        for (int i = 1; i <= steps; ++i) {
            double t = double(i) / steps;
            world().move(a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t);
            world().frames(1);
        }
    }
    static eng::Point centre(const eng::DisplayObject& obj) { return TestWorld::centreOf(obj); }

    std::size_t plays(const std::string& soundName) const {
        std::size_t n = 0;
        for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == soundName;
        return n;
    }

    GameHarness harness;
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

}  // namespace test
