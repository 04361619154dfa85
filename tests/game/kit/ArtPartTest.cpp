/*
 * Checks two helpers that tie named art to game code: tc::artPart, which follows a slash-separated
 * path down from a piece of art, and tc::addToolRows, which matches a holder's children to a table
 * of rows. The path tests share one small tree and cover the parts that are found as well as the
 * exact text of the error when none is. The tool test builds its holder by hand and reads the
 * result back from a CureModule by tool key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameError.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "game/cure/CureFixture.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"
#include "support/NamedCase.h"

namespace {

// A panel "Panel_C" > "tools" > "juicer" (a timeline clip) and "closeBtn".
eng::ContainerPtr panel() {
    // The root itself gets no name. "Panel_C" reaches artPart as a separate argument, and the
    // error text quotes it from there.
    auto root = std::make_shared<eng::Sprite>();
    auto tools = std::make_shared<eng::Sprite>();
    tools->setName("tools");
    auto juicer = std::make_shared<eng::TimelineClip>();
    juicer->setName("juicer");
    tools->addChild(juicer);
    auto close = std::make_shared<eng::Sprite>();
    close->setName("closeBtn");
    root->addChild(tools);
    root->addChild(close);
    return root;
}

TEST(ArtPart, APathFindsTheNamedPartOfTheKindAsked) {
    auto p = panel();
    EXPECT_EQ(tc::artPart(p, "Panel_C", "tools")->name(), "tools");
    EXPECT_EQ(tc::artPart<eng::TimelineClip>(p, "Panel_C", "tools/juicer")->name(), "juicer");
    EXPECT_EQ(tc::artPart<eng::DisplayObject>(p, "Panel_C", "closeBtn")->name(), "closeBtn");
}

struct MissingCase : test::NamedCase {
    std::string path;
    bool asClip;
};

class ArtPartMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ArtPartMissing, TheErrorNamesTheSymbolAndThePath) {
    auto p = panel();
    try {
        if (GetParam().asClip) tc::artPart<eng::TimelineClip>(p, "Panel_C", GetParam().path);
        else tc::artPart(p, "Panel_C", GetParam().path);
        FAIL() << "no error for " << GetParam().path;
    } catch (const eng::GameError& e) {
        EXPECT_EQ(std::string(e.what()), "art: \"Panel_C\" lacks \"" + GetParam().path + "\" (of the kind the level needs)");
    }
}

// The cases break the lookup at different steps: "dirtys" at the first name, "tools/blender" at
// the second. "closeBtn" exists but has no children, so its "icon" cannot be found, and "tools"
// exists but is a plain Sprite, not the TimelineClip asked for.
INSTANTIATE_TEST_SUITE_P(Kit, ArtPartMissing,
                         ::testing::Values(MissingCase{{"a missing name"}, "dirtys", false},
                                           MissingCase{{"a missing name deeper down"}, "tools/blender", false},
                                           MissingCase{{"a path through a part that holds nothing"}, "closeBtn/icon", false},
                                           MissingCase{{"a part of another kind"}, "tools", true},
                                           MissingCase{{"an empty path"}, "", false}),
                         test::CaseName{});

TEST(ArtPart, ANullPieceOfArtIsTheSameError) {
    EXPECT_THROW(tc::artPart(nullptr, "Panel_C", "tools"), eng::GameError);
}

// The tool table of the kit: the rows' tools join the treatment with their flags, the tool they
// wait for and their advert badge; a child without a row is left alone.
class ToolRowsTest : public test::CureFixture {};

TEST_F(ToolRowsTest, EveryToolWithARowJoinsTheTreatmentWithItsRow) {
    auto holder = std::make_shared<eng::Sprite>();
    // "tool3$x" has to match the row "tool3", while "ToolBar" and "game2" match no row and must
    // stay out of the treatment.
    for (const char* name : {"tool1", "tool2", "tool3$x", "ToolBar", "game2"}) {
        auto tool = std::make_shared<eng::Sprite>();
        tool->setName(name);
        if (std::string(name) == "tool2") {
            auto badge = std::make_shared<eng::Sprite>();
            badge->setName("getfree_mc");
            tool->addChild(badge);
        }
        holder->addChild(tool);
    }
    constexpr int LOCK = tc::ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
    // The row of tool2 waits for tool1 and sets the badge flag, which is why that tool alone got a
    // "getfree_mc" child above.
    constexpr tc::ToolRow rows[] = {{"tool1", LOCK}, {"tool2", 0, "tool1", true}, {"tool3", LOCK, "tool2"}};
    auto cure = std::make_shared<tc::CureModule>();
    tc::addToolRows(*cure, *holder, rows);
    auto first = cure->getToolItemByName("tool1");
    auto second = cure->getToolItemByName("tool2");
    auto third = cure->getToolItemByName("tool3");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->propertyValue(), LOCK);
    EXPECT_EQ(second->propertyValue(), 0);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(second->dependToolItems().size(), 1u);
    EXPECT_EQ(second->dependToolItems().front(), first);
    EXPECT_EQ(third->ui()->name(), "tool3$x") << "a row is found by the key of the instance name";
    EXPECT_FALSE(cure->getToolItemByName("ToolBar"));
    EXPECT_FALSE(cure->getToolItemByName("game2"));
}

}  // namespace
