#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "support/FakeStores.h"
#include "support/RecordingHost.h"
#include "support/TestWorld.h"

namespace test {

// The game's test harness: a fresh TestWorld (manual clock, stage), a recording host that is not
// yet installed, in-memory stores, a chosen device profile, a seeded Random, a private data
// folder, and every static service of the game back at its start state.
class GameHarness {
public:
    struct Options {
        eng::DeviceProfile device;  // default: the portrait phone at 320 dpi
        std::uint64_t seed = 12345;
        double stageWidth = 375;
        double stageHeight = 512;
        bool fakeStores = true;  // false: the real file stores in the private data folder
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    TestWorld& world() { return _world; }
    eng::Stage& stage() { return _world.stage(); }
    RecordingHost& host() { return *_host; }
    // Only with fake stores.
    FakeStores& stores() { return *_stores; }
    const std::string& dataFolder() const { return _dataFolder; }

    double now() const { return _world.now(); }
    void advance(double ms) { _world.advance(ms); }
    void frames(int n = 1) { _world.frames(n); }

    // GameInfo::init on the harness stage, as the main document does first at start-up.
    void initGameInfo(int designWidth = 375, int designHeight = 512, bool debug = false);

    // Every static service of the game back at its start state (run at both ends of a test).
    static void resetServices();

private:
    Options _options;
    TestWorld _world;
    std::string _dataFolder;
    std::unique_ptr<FakeStores> _stores;
    std::unique_ptr<RecordingHost> _host;
};

}  // namespace test
