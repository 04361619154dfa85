/*
 * Checks that copying the build's configuration fills the shell's static slots, and that scene
 * events keep their type and flags when cloned.
 */
#include <gtest/gtest.h>

#include "GameConfig.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"

namespace {

TEST(GameConfigTest, TheBuildsTableReachesTheShellsSlots) {
    // The slots are static, so they are reset here to test the defaults and again at the end to
    // leave nothing for later tests.
    tc::GameConfigBase::resetForTests();
    EXPECT_FALSE(tc::GameConfigBase::LEVELS);
    EXPECT_EQ(tc::GameConfigBase::LEVELS_LAYOUT_TYPE, 1);
    EXPECT_TRUE(tc::GameConfigBase::SHOW_LEVEL_TIP);
    tc::GameConfig::copyTo();
    ASSERT_TRUE(tc::GameConfigBase::LEVELS);
    const auto& levels = *tc::GameConfigBase::LEVELS;
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(levels[0].moduleFile, "ZL01.swf");
    EXPECT_FALSE(levels[0].enabled) << "level 1 is always open";
    // The field is an optional, and an unset one does not equal false. Level 1 is therefore
    // checked for having no value, the others for holding an explicit false.
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i].enabled, false);
    ASSERT_TRUE(tc::GameConfigBase::SMART_GAMES);
    std::vector<std::string> names;
    for (const auto& g : *tc::GameConfigBase::SMART_GAMES) names.push_back(g.name);
    EXPECT_EQ(names, (std::vector<std::string>{"XY001", "XY002", "XY003", "VelkarnDressup"}));
    EXPECT_EQ(tc::GameConfigBase::NEXT_PAGE_ARROW, "next_btn");
    EXPECT_EQ(tc::GameConfigBase::PREVIOUS_PAGE_ARROW, "previous_btn");
    EXPECT_STREQ(tc::GameConfig::WELL_DONE_CLASS, "Assets_wellDone");
    tc::GameConfigBase::resetForTests();
}

TEST(GameBaseEventTest, SceneEventsDoNotBubbleAndCopiesKeepTheirFlags) {
    tc::GameBaseEvent e(tc::GameBaseEvent::LEVEL_SELECTED);
    EXPECT_EQ(e.type(), "t_levelSelected");
    EXPECT_FALSE(e.bubbles());
    // Both flags are set to true so that a clone falling back to non-bubbling would be noticed.
    tc::GameBaseEvent flagged(tc::GameBaseEvent::GO_BACK, true, true);
    auto copy = flagged.clone();
    EXPECT_EQ(copy->type(), "t_goBack");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    EXPECT_STREQ(tc::GameBaseEvent::ALL_INITIALIZED, "t_allInitialized");
    EXPECT_STREQ(tc::GameBaseEvent::START_GAME, "t_startGame");
}

}  // namespace
