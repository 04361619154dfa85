/*
 * Feeds art packs to ArtCheck and compares the result: whether a pack loads, which code classes
 * were assumed, and where text is cut off or crowded. The parameterised test writes one JSON
 * library, with a symbol per layout, into a temporary pack and looks at the finds of one symbol
 * per case. The later tests check the naming rule for buttons by itself, small packs kept with the
 * tests, and the packs under assets, where a text find is a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/ArtCheck.h"
#include "TempPack.h"
#include "support/NamedCase.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

using Find = ArtCheck::TextFind;

// A pop-up card of 300 by 200 with a red close cross in its top right corner, as levels draw them.
constexpr const char* TEXT_LIBRARY = R"({
  "module": "texts",
  "symbols": {
    "CloseCross_C": {"kind": "container", "layers": [{"items": [{"shape": {"circle": [0, 0, 20], "fill": "#e53935"}}]}]},
    "PlayButton_C": {"kind": "container", "layers": [{"items": [{"shape": {"circle": [0, 0, 30], "fill": "#43a047"}}]}]},
    "Star_C": {"kind": "container", "layers": [{"items": [{"shape": {"circle": [0, 0, 20], "fill": "#ffeb3b"}}]}]},
    "Clean_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"roundRect": [0, 0, 300, 200, 20], "fill": "#fffde7", "stroke": "#1e88e5", "strokeWidth": 5}},
      {"text": "Plug it in!", "size": 17, "bold": true, "align": "center", "box": [240, 24], "x": 8, "y": 14},
      {"text": "Two short lines of words that wrap inside their box.", "size": 15, "multiline": true, "align": "center", "box": [240, 60], "x": 30, "y": 60},
      {"symbol": "CloseCross_C", "name": "closeBtn", "x": 280, "y": 20}]}]},
    "Overflowing_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"rect": [0, 0, 300, 200], "fill": "#ffffff"}},
      {"text": "A title far too long for its box", "size": 17, "bold": true, "align": "center", "box": [120, 24], "x": 90, "y": 80}]}]},
    "TooManyLines_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"rect": [0, 0, 300, 200], "fill": "#ffffff"}},
      {"text": "Many words that wrap onto more lines than the box has room for", "size": 15, "multiline": true, "box": [120, 40], "x": 90, "y": 80}]}]},
    "TitleUnderTheCross_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"roundRect": [0, 0, 300, 200, 20], "fill": "#fffde7"}},
      {"text": "Plug the pacemaker in!", "size": 17, "bold": true, "align": "center", "box": [300, 24], "x": 0, "y": 14},
      {"symbol": "CloseCross_C", "name": "closeBtn$1", "x": 280, "y": 20}]}]},
    "WordsOnAPlayButton_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"rect": [0, 0, 300, 200], "fill": "#ffffff"}},
      {"text": "Go!", "size": 17, "align": "center", "box": [60, 24], "x": 120, "y": 88},
      {"symbol": "PlayButton_C", "x": 150, "y": 136},
      {"symbol": "Star_C", "name": "star", "x": 150, "y": 100}]}]},
    "TightBubble_C": {"kind": "container", "layers": [{"items": [
      {"shape": [{"roundRect": [-95, -28, 190, 56, 22], "fill": "#ffffff", "stroke": "#90caf9", "strokeWidth": 3}]},
      {"text": "Who needs a doctor?", "size": 16, "bold": true, "align": "center", "box": [190, 26], "x": -95, "y": -13}]}]},
    "OnAHitArea_C": {"kind": "container", "layers": [{"items": [
      {"shape": {"rect": [0, 0, 300, 200], "fill": "#ffffff"}},
      {"shape": {"rect": [100, 90, 100, 24], "fillAlpha": 0}},
      {"text": "Wide words", "size": 17, "align": "center", "box": [100, 24], "x": 100, "y": 88}]}]},
    "CrossLater_C": {"frames": 2, "actions": {"1": "stop"}, "layers": [{"items": [
      {"shape": {"rect": [0, 0, 300, 200], "fill": "#ffffff"}},
      {"text": "Plug the pacemaker in!", "size": 17, "align": "center", "box": [300, 24], "x": 0, "y": 14, "frames": 1},
      {"symbol": "CloseCross_C", "name": "closeBtn", "x": 280, "y": 20, "frames": 2}]}]}
  }
})";

// The case's name comes from the base, which is why the cases below open with an inner pair of
// braces. An empty list of finds is an expectation too: the layout must raise nothing.
struct TextCase : test::NamedCase {
    std::string symbol;
    std::vector<std::pair<Find::Kind, std::string>> finds;  // kind and the button met
};

class ArtCheckText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ArtCheckText, FindsTextThatIsCutOffOrCrowded) {
    const TextCase& c = GetParam();
    test::TestWorld world;
    test::TempPack pack;
    pack.write("library.json", TEXT_LIBRARY);
    auto r = ArtCheck::check(pack.dir());
    const ArtCheck::Result* result = &r;
    // Cut off or crowded text does not make ok false: the library holds such symbols in each case
    // and still has to load.
    ASSERT_TRUE(result->ok) << result->error;
    std::vector<std::pair<Find::Kind, std::string>> found;
    for (const auto& f : result->textFinds)
        if (f.symbol == c.symbol) found.emplace_back(f.kind, f.other);
    std::vector<std::string> messages;
    for (const auto& f : result->textFinds) messages.push_back(f.message());
    // Order and number count as well, so the same find reported twice fails. The messages come
    // from the whole library and show what was found elsewhere.
    EXPECT_EQ(found, c.finds) << ::testing::PrintToString(messages);
}

// The second part of a find is the button's instance name, or its symbol if it has none, and stays
// empty when no button is involved. In the title case the cross covers x 260 to 300 and y 0 to 40,
// across the title's box at y 14 to 38. The play button reaches up to y 106 and so into the text
// box, which ends at 112, while the star in the middle of the words is no button and is not
// reported. In the last case title and cross never share a frame.
INSTANTIATE_TEST_SUITE_P(
    ArtCheck, ArtCheckText,
    ::testing::Values(TextCase{{"a clean card"}, "Clean_C", {}},
                      TextCase{{"a line wider than its box"}, "Overflowing_C", {{Find::Kind::Overflow, ""}}},
                      TextCase{{"more lines than its box holds"}, "TooManyLines_C", {{Find::Kind::Overflow, ""}}},
                      TextCase{{"a title under the close cross"}, "TitleUnderTheCross_C", {{Find::Kind::MeetsButton, "closeBtn$1"}}},
                      TextCase{{"words on an unnamed play button"}, "WordsOnAPlayButton_C", {{Find::Kind::MeetsButton, "PlayButton_C"}}},
                      TextCase{{"words against their bubble"}, "TightBubble_C", {{Find::Kind::NearEdge, ""}}},
                      TextCase{{"an invisible hit area is no backing"}, "OnAHitArea_C", {}},
                      TextCase{{"a cross on another frame"}, "CrossLater_C", {}}),
    test::CaseName{});

TEST(ArtCheck, ButtonsAreKnownByTheirNames) {
    struct Row {
        const char* instance;
        const char* symbol;
        bool button;
    };
    // Either name can be enough: "okBtn" on "Ok_C" and an unnamed "XY001_leftButton" both count.
    // An empty symbol name is refused even for an instance called "closeBtn", and
    // "dirty1$closeBtn" shows that a button word behind a $ is not taken.
    const Row rows[] = {
        {"closeBtn", "ZL031_heart_4_closeBtn", true}, {"CloseBtn", "ZL013_closeBtn", true},  {"close_mc", "CloseButton_C", true},
        {"home_mc", "HomeButton_C", true},             {"", "XY001_leftButton", true},         {"okBtn", "Ok_C", true},
        {"closeX", "Cross_C", true},                   {"BtnAssest", "ZL013_colourBtns", true}, {"tool1", "Tool_C", false},
        {"getFree_mc", "AdvertBadge_C", false},        {"sureMc", "ZL013_bigTick", false},     {"dirty1$closeBtn", "Spot_C", false},
        {"closeBtn", "", false},
    };
    for (const auto& r : rows) EXPECT_EQ(ArtCheck::isButton(r.instance, r.symbol), r.button) << r.instance << " / " << r.symbol;
}

}  // namespace

TEST(ArtCheck, ChecksLikeTheLoaderAndTakesCodeClassesOnTrust) {
    test::TestWorld world;
    const std::string packs = std::string(TC_SOURCE_DIR) + "/tests/packs/";
    auto demo = ArtCheck::check(packs + "demo");
    EXPECT_TRUE(demo.ok) << demo.error;
    EXPECT_EQ(demo.moduleId, "demo");
    EXPECT_TRUE(demo.assumedClasses.empty());

    auto badClass = ArtCheck::check(packs + "badclass");
    EXPECT_TRUE(badClass.ok) << "only the program knows its code classes";
    // A class the check cannot look up is listed instead of refused, so the caller can still see
    // its name.
    EXPECT_EQ(badClass.assumedClasses, std::vector<std::string>{"NoSuchDocument"});

    auto badRef = ArtCheck::check(packs + "badref");
    // A reference to an unknown symbol is different: it can be judged from the art alone and fails
    // the check.
    EXPECT_FALSE(badRef.ok);
    EXPECT_NE(badRef.error.find(R"(unknown symbol "Knob_C")"), std::string::npos) << badRef.error;
}

// The committed art of every module loads (module packs against the main pack), and its text fits.
TEST(ArtCheck, EveryPackInTheTreeChecks) {
    test::TestWorld world;
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(TC_SOURCE_DIR) / "assets";
    const fs::path mainPack = assets / "main";
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(assets, ec)) {
        if (!fs::exists(entry.path() / "library.json")) continue;
        bool isMain = entry.path() == mainPack;
        // The second argument is the pack to check against. It is empty for the main pack itself
        // and when there is no main library to lean on.
        auto r = ArtCheck::check(entry.path().string(), isMain || !fs::exists(mainPack / "library.json") ? "" : mainPack.string());
        EXPECT_TRUE(r.ok) << entry.path().filename() << ": " << r.error;
        const std::string pack = entry.path().filename().string();
        // Adds a failure without leaving the loop, so one run lists the finds of all packs.
        for (const auto& f : r.textFinds) ADD_FAILURE() << pack << ": " << f.message();
    }
}
