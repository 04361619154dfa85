#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Listener.h"
#include "engine/media/SoundMixer.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/LevelItem.h"
#include "game/t/PageItem.h"
#include "game/t/levelslayout/ILayout.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"

namespace test {

// The level select as the layouts meet it: the design stage of 375 by 512 units shown on a phone
// of 750 by 1334 pixels with a density factor of 2, a scene clip from one of the layout test
// packs (or built by the test), its pages and level buttons wrapped as the scene wraps them, and
// a count of the levels selected.
class LayoutFixture : public ::testing::Test {
protected:
    static GameHarness::Options phone(double w = 750, double h = 1334, const char* ratio = "portrait") {
        GameHarness::Options o;
        o.device.os = "Linux 5.15 Android";
        o.device.dpi = 320;
        o.device.screenWidth = w;
        o.device.screenHeight = h;
        o.device.appDescriptor = std::string("<id>tc</id>\n<aspectRatio>") + ratio + "</aspectRatio>\n";
        return o;
    }
    // Tests of other screens give their own.
    virtual GameHarness::Options options() { return phone(); }
    virtual int designWidth() { return 375; }
    virtual int designHeight() { return 512; }

    void SetUp() override {
        static bool mainPack = false;
        if (!mainPack) {
            eng::ClassSpace::loadMainPack(std::string(TC_BUILD_DIR) + "/swfs/main");
            mainPack = true;
        }
        h = std::make_unique<GameHarness>(options());
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        tc::SoundAssets::resetForTests();
        tc::PropertyManager::resetForTests();
        tc::GameConfigBase::resetForTests();
        h->initGameInfo(designWidth(), designHeight());
        openTable(6);
    }
    void TearDown() override {
        layout.reset();
        pages.clear();
        levels.clear();
        scene.reset();
        tc::PropertyManager::resetForTests();
        tc::GameConfigBase::resetForTests();
        h.reset();
    }

    // A level table of n open levels.
    static void openTable(int n) { tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>(static_cast<std::size_t>(n)); }

    // The scene of testpacks/<pack> on the stage, its pages and level buttons wrapped.
    void buildScene(const std::string& pack, std::int32_t type) {
        tc::GameConfigBase::LEVELS_LAYOUT_TYPE = type;
        auto lib = eng::ArtLibrary::load(eng::Pack::open(std::string(TC_BUILD_DIR) + "/testpacks/" + pack), eng::ClassSpace::main().get());
        space = std::make_shared<eng::ClassSpace>(eng::ClassSpace::main(), &eng::ClassRegistry::forModule(pack), lib);
        scene = space->create<eng::Sprite>("LevelsScene_C");
        world().stage().addChild(scene);
        wrap();
    }

    // A scene built by the test: pages of w by h with buttons of bw by bh centred on their origin,
    // buttonsPerPage[k] on page k + 1, placed in a column.
    void buildScene(std::int32_t type, const std::vector<int>& buttonsPerPage, double w = 375, double h = 512, double bw = 200,
                    double bh = 150) {
        tc::GameConfigBase::LEVELS_LAYOUT_TYPE = type;
        scene = std::make_shared<eng::Sprite>();
        world().stage().addChild(scene);
        int n = 0;
        for (std::size_t k = 0; k < buttonsPerPage.size(); ++k) {
            auto page = std::make_shared<eng::TimelineClip>();
            page->setName("page_" + std::to_string(k + 1));
            page->graphics().beginFill(0xdff3ff);
            page->graphics().drawRect(0, 0, w, h);
            page->graphics().endFill();
            for (int i = 0; i < buttonsPerPage[k]; ++i) page->addChild(button(++n, bw, bh, w / 2, 100 + 160 * i));
            scene->addChild(page);
        }
        wrap();
    }

    // A three-frame level button clip named level_<n>, centred on its origin.
    static std::shared_ptr<eng::TimelineClip> button(int n, double w, double h, double x, double y) {
        auto b = std::make_shared<eng::TimelineClip>();
        b->setTotalFrames(3);
        b->setFrameAction(1, [c = b.get()] { c->stop(); });
        b->stop();
        b->setName("level_" + std::to_string(n));
        b->graphics().beginFill(0xf28b30);
        b->graphics().drawRect(-w / 2, -h / 2, w, h);
        b->graphics().endFill();
        b->setX(x);
        b->setY(y);
        return b;
    }

    // Wraps the scene's pages and level buttons, in number order, as the level select does.
    void wrap() {
        pages.clear();
        levels.clear();
        std::map<int, eng::TimelineClipPtr> buttons;
        for (int k = 1;; ++k) {
            auto page = scene->child<eng::TimelineClip>("page_" + std::to_string(k));
            if (!page) break;
            pages.push_back(std::make_shared<tc::PageItem>(page));
            for (const auto& c : page->children())
                if (c->name().rfind("level_", 0) == 0)
                    if (auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(c)) buttons[std::stoi(c->name().substr(6))] = clip;
        }
        for (const auto& [n, clip] : buttons) {
            auto item = std::make_shared<tc::LevelItem>(clip);
            item->addEventListener(tc::GameBaseEvent::LEVEL_SELECTED,
                                   eng::on(item.get(), "count", [this, n = n](eng::Event&) { selected.push_back(n); }));
            levels.push_back(item);
        }
    }

    template <class L>
    std::shared_ptr<L> lay() {
        auto l = std::make_shared<L>();
        l->layout(pages, levels);
        layout = l;
        return l;
    }

    TestWorld& world() { return h->world(); }
    eng::Stage& stage() { return h->stage(); }
    const eng::TimelineClipPtr& page(std::size_t k) const { return pages.at(k)->ui(); }
    const eng::TimelineClipPtr& card(std::size_t i) const { return levels.at(i)->ui(); }
    eng::Point stagePointOf(const eng::DisplayObject& obj, double lx = 0, double ly = 0) const { return obj.localToGlobal({lx, ly}); }
    void tapAt(const eng::Point& p) { world().tap(p.x, p.y); }

    // n px along the width or the height, in stage units.
    static double pxW(double n) { return tc::LayoutUtils::screenWidthToFlashWidth(n * tc::GameInfo::dpiScaleFactor); }
    static double pxH(double n) { return tc::LayoutUtils::screenHeightToFlashHeight(n * tc::GameInfo::dpiScaleFactor); }

    std::unique_ptr<GameHarness> h;
    eng::ClassSpacePtr space;
    std::shared_ptr<eng::Sprite> scene;
    std::vector<tc::PageItemPtr> pages;
    std::vector<tc::LevelItemPtr> levels;
    tc::ILayoutPtr layout;
    std::vector<int> selected;
};

}  // namespace test
