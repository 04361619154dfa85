/*
 * Builds and tears down the surroundings of one test. Construction creates the world, returns the
 * static services to their start state, applies the options, then sets up a data folder, the
 * stores and a host; destruction releases them and deletes the folder. Much of this state is
 * process-wide, so two harnesses alive at once would overwrite each other's settings.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "anes/Ad360Main.h"
#include "api/API.h"
#include "api/AdAPI.h"
#include "api/GobrixConfig.h"
#include "data/IO.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/HostSlot.h"
#include "engine/store/AppData.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/EncryptedStore.h"
#include "engine/store/SharedObject.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace test {

void GameHarness::resetServices() {
    tc::API::resetForTests();
    tc::AdAPI::resetForTests();
    tc::GobrixConfig::resetForTests();
    tc::Ad360Main::resetForTests();
    tc::IO::resetForTests();
    tc::GameInfo::resetForTests();
    tc::LayoutUtils::resetForTests();
    eng::HostSlot::clear();
    eng::SharedObject::closeAll();
    eng::AtomicFile::setBeforeRenameHookForTests(nullptr);
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options)
    : _options(std::move(options)), _world(_options.stageWidth, _options.stageHeight) {
    resetServices();
    // The world's constructor has already seeded Random with 12345, so the chosen seed must be set
    // after it.
    eng::Random::instance().seed(_options.seed);
    eng::Device::setProfile(_options.device);
    _world.stage().setFullScreenSize(_options.device.screenWidth, _options.device.screenHeight);

    std::string pattern = (std::filesystem::temp_directory_path() / "tinyclinic-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place. If it fails, _dataFolder stays empty and the
    // destructor removes nothing.
    if (char* made = ::mkdtemp(pattern.data())) _dataFolder = made;
    eng::AppData::setFolder(_dataFolder);

    if (_options.fakeStores) {
        _stores = std::make_unique<FakeStores>();
    } else {
        eng::EncryptedStore::useDefault();
        eng::SharedObject::setFactory(nullptr);
    }
    _host = std::make_unique<RecordingHost>();
}

GameHarness::~GameHarness() {
    _host.reset();
    // Shared objects are closed here while the fake stores still exist.
    resetServices();
    _stores.reset();
    eng::EncryptedStore::useDefault();
    eng::SharedObject::setFactory(nullptr);
    eng::Device::reset();
    eng::AppData::setFolder("");
    if (!_dataFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_dataFolder, ec);
    }
}

void GameHarness::initGameInfo(int designWidth, int designHeight, bool debug) {
    tc::GameInfo::init(_world.stagePtr(), designWidth, designHeight, debug);
}

}  // namespace test
