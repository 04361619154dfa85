#include <filesystem>
#include <set>

#include "engine/render/GLTestContext.h"
#include "game/levelslayout/LayoutFixture.h"
#include "game/t/levelslayout/CardLayout.h"
#include "game/t/levelslayout/CardLayout4001.h"
#include "game/t/levelslayout/CardLayout4002.h"
#include "game/t/levelslayout/CenterLayout.h"
#include "game/t/levelslayout/FixScreenLayout.h"
#include "game/t/levelslayout/MultipleScenesLayout.h"
#include "game/t/levelslayout/SkyscraperLayout.h"
#include "support/NamedCase.h"

namespace {

tc::ILayoutPtr makeLayout(std::int32_t type) {
    switch (type) {
        case tc::LayoutTypes::FIX_SCREEN: return std::make_shared<tc::FixScreenLayout>();
        case tc::LayoutTypes::CENTER: return std::make_shared<tc::CenterLayout>();
        case tc::LayoutTypes::MULTIPLE_SCENE: return std::make_shared<tc::MultipleScenesLayout>();
        case tc::LayoutTypes::CARD: return std::make_shared<tc::CardLayout>();
        case tc::LayoutTypes::CARD4001: return std::make_shared<tc::CardLayout4001>();
        case tc::LayoutTypes::CARD4002: return std::make_shared<tc::CardLayout4002>();
        default: return std::make_shared<tc::SkyscraperLayout>();
    }
}

// Each layout laid out over its test art page, drawn offscreen at the phone's proportions and
// saved as screenshots/layout<type>.png in the build folder, so that it can be looked at.
class LayoutScreenshot : public test::LayoutFixture, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(LayoutScreenshot, EachLayoutIsDrawnOverItsTestPage) {
    const std::int32_t type = GetParam();
    test::GLTestContext gl(375, 667);
    REQUIRE_GL(gl);
    const std::string name = "layout" + std::to_string(type);
    buildScene(name, type);
    // The second level shows as completed and the fourth on as locked, so every frame is seen.
    levels[1]->ui()->gotoAndStop(tc::LevelItem::COMPLETED_FRAME);
    for (std::size_t i = 3; i < levels.size(); ++i) levels[i]->ui()->gotoAndStop(tc::LevelItem::LOCKED_FRAME);
    layout = makeLayout(type);
    layout->layout(pages, levels);
    if (type == tc::LayoutTypes::CARD4002) {
        // Caught in the middle of a turn, so the picture shows the cards in 3D.
        world().advance(1000);
        layout->refreshUI(levels[2]);
        world().advance(420);
    } else {
        layout->refreshUI(levels[2]);
        world().advance(2000);
    }

    auto shot = gl.draw(stage());
    ASSERT_TRUE(shot);
    std::filesystem::create_directories(std::string(TC_BUILD_DIR) + "/screenshots");
    std::string file = std::string(TC_BUILD_DIR) + "/screenshots/" + name + ".png";
    ASSERT_TRUE(shot->savePNG(file)) << file;

    // Not a blank frame: the art's colours are there, and the page covers most of the screen.
    std::set<std::uint32_t> colours;
    int background = 0, samples = 0;
    for (int y = 0; y < shot->height(); y += 7)
        for (int x = 0; x < shot->width(); x += 7) {
            std::uint32_t c = shot->getPixel32(x, y) & 0xFFFFFF;
            colours.insert(c);
            background += c == 0xFFFFFF;
            ++samples;
        }
    EXPECT_GT(colours.size(), 6u) << file;
    EXPECT_LT(background, samples / 2) << file;
}

INSTANTIATE_TEST_SUITE_P(LevelsLayout, LayoutScreenshot,
                         ::testing::Values(tc::LayoutTypes::FIX_SCREEN, tc::LayoutTypes::CENTER, tc::LayoutTypes::MULTIPLE_SCENE,
                                           tc::LayoutTypes::CARD, tc::LayoutTypes::CARD4001, tc::LayoutTypes::CARD4002,
                                           tc::LayoutTypes::SKYSCRAPER),
                         test::CaseName{"type"});

}  // namespace
