#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SoundAssets.h"
#include "api/API.h"
#include "api/GobrixConfig.h"
#include "engine/assets/ClassSpace.h"
#include "engine/device/LocalHttpServer.h"
#include "engine/device/RemotePicture.h"
#include "engine/device/UrlOpener.h"
#include "engine/display/BitmapData.h"
#include "engine/media/SoundMixer.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"
#include "utils/CallLater.h"

namespace test {

// The cross-promotion widgets' world: the default phone (600 x 960 pixels, density 2) showing
// the 375 x 512 design stage, the main pack's sounds on the silent mixer, a recording host, a
// local web server for the pictures, and a URL opener that records instead of opening.
class AdFixture : public ::testing::Test {
protected:
    virtual GameHarness::Options options() { return {}; }
    virtual bool debug() { return false; }

    void SetUp() override {
        static bool mainPack = false;
        if (!mainPack) {
            eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
            mainPack = true;
        }
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        h = std::make_unique<GameHarness>(options());
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        tc::SoundAssets::resetForTests();
        tc::PropertyManager::resetForTests();
        tc::CallLater::instance().clearCallLater();
        tc::CallLater::instance().clearCallLaterStack();
        h->initGameInfo(375, 512, debug());
        eng::UrlOpener::setTestHook([this](const std::string& url) { opened.push_back(url); });
        server = std::make_unique<LocalHttpServer>();
    }
    void TearDown() override {
        widgets.clear();
        eng::UrlOpener::setTestHook(nullptr);
        tc::PropertyManager::resetForTests();
        tc::CallLater::instance().clearCallLater();
        h.reset();
        server.reset();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (eng::RemotePicture::runningDownloads() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // The host arrives and the bridge finds it.
    void connectHost() {
        host().install();
        tc::GobrixConfig::instance();
        world().advance(100);
        ASSERT_TRUE(tc::API::isReady());
    }
    void deliverConfig(const eng::Value& record) { host().callBack("PLOVANTI_REMOTE_CONFIG_COMPLETE_CB", {record}); }

    // Runs frames, with a little real time between them for downloads, until the condition holds.
    bool runUntil(const std::function<bool()>& done, int seconds = 8) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world().frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Runs frames until no download is left running beside the game, then one more frame.
    void settleDownloads() {
        runUntil([] { return eng::RemotePicture::runningDownloads() == 0; });
        world().frames(2);
    }

    // A PNG of one colour served at path; its address.
    std::string servePicture(const std::string& path, int w, int h, std::uint32_t argb) {
        LocalHttpServer::Reply r;
        r.contentType = "image/png";
        r.body = eng::BitmapData(w, h, true, argb).encodePNG();
        server->route(path, r);
        return server->url(path);
    }

    // Analytics events sent, as (key, data).
    std::vector<std::pair<std::string, eng::Value>> tracked() const {
        std::vector<std::pair<std::string, eng::Value>> out;
        for (const auto& r : h->host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS")) {
            EXPECT_TRUE(r.data["toGobrix"].asBool()) << r.data["key"].asText();
            out.emplace_back(r.data["key"].asText(), r.data["data"]);
        }
        return out;
    }
    int trackedCount(const std::string& key) const {
        int n = 0;
        for (const auto& [k, v] : tracked()) n += k == key;
        return n;
    }
    std::size_t plays(const std::string& sound) const {
        std::size_t n = 0;
        for (const auto& s : eng::SoundMixer::instance().playLog()) n += s == sound;
        return n;
    }

    template <class W>
    std::shared_ptr<W> place(std::shared_ptr<W> widget, double x = 200, double y = 300) {
        widget->setX(x);
        widget->setY(y);
        world().stage().addChild(widget);
        widgets.push_back(widget);
        return widget;
    }

    // The icon box of a size in screen pixels before the density factor, in stage units.
    static double boxW(int size) { return tc::LayoutUtils::screenWidthToFlashWidth(size * tc::GameInfo::dpiScaleFactor); }
    static double boxH(int size) { return tc::LayoutUtils::screenHeightToFlashHeight(size * tc::GameInfo::dpiScaleFactor); }

    TestWorld& world() { return h->world(); }
    RecordingHost& host() const { return h->host(); }

    std::unique_ptr<GameHarness> h;
    std::unique_ptr<LocalHttpServer> server;
    std::vector<std::string> opened;
    std::vector<eng::DisplayObjectPtr> widgets;
};

}  // namespace test
