/*
 * Checks how command-line arguments turn into an eng::AppOptions, and that the help text, the
 * README's option table and the accepted options agree. The first tests call parse directly and
 * look at its fields, its error and the arguments left in others. The last one reads the README
 * into rows, brings both texts into one form with plain, and picks option names out of them with
 * optionsIn, so that wrapping and Markdown quoting do not count as differences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/app/AppOptions.h"
#include "engine/device/DeviceProfile.h"

namespace {

TEST(AppOptions, DefaultsToAPortraitPhoneWindow) {
    auto o = eng::AppOptions::parse(std::vector<std::string>{});
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.windowWidth, 405);
    EXPECT_EQ(o.windowHeight, 553);
    EXPECT_GT(o.windowHeight, o.windowWidth);
    EXPECT_FALSE(o.windowSizeGiven);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.screenshot());
}

TEST(AppOptions, ReadsWhatItKnowsAndKeepsTheRest) {
    auto o = eng::AppOptions::parse({"--window", "750x1024", "--lang", "zh", "--screenshot=out.png", "--frames", "12",
                                     "--fullscreen"});
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(o.windowWidth, 750);
    EXPECT_EQ(o.windowHeight, 1024);
    EXPECT_TRUE(o.windowSizeGiven);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.others, (std::vector<std::string>{"--lang", "zh"}));
    EXPECT_EQ(eng::AppOptions::parse({"--screenshot", "a.png"}).frames, 1);
    EXPECT_TRUE(eng::AppOptions::parse({"-h"}).help);
}

TEST(AppOptions, RejectsMalformedValues) {
    // Numbers must be whole and complete: "4e2x5" and "3 " start with digits that a lenient reader
    // would accept, while "10x10" is well formed and refused for its size.
    const std::vector<std::vector<std::string>> bad = {
        {"--window"},           {"--window", "400"},   {"--window", "x553"},  {"--window", "400x"},
        {"--window", "10x10"},  {"--window", "4e2x5"}, {"--window=-5x500"},   {"--frames", "0"},
        {"--frames", "ten"},    {"--frames"},          {"--screenshot"},      {"--screenshot="},
        {"--frames", "3 "},
    };
    for (const auto& args : bad) {
        auto o = eng::AppOptions::parse(args);
        EXPECT_FALSE(o.ok()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

// Text as a reader sees it: no Markdown quoting, one space between words, plain dots.
std::string plain(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '`') continue;
        if (c == '\\' && i + 1 < t.size() && t[i + 1] == '|') continue;
        // The ellipsis is three bytes in UTF-8, hence the compare of 3; adding 2 here and the
        // loop's own step pass over all of them.
        if (t.compare(i, 3, "\u2026") == 0) {
            out += "...";
            i += 2;
            continue;
        }
        bool space = std::isspace(static_cast<unsigned char>(c));
        // A run of blanks adds one space and leading blanks add none, so a meaning that the help
        // breaks over two lines is still found as one string.
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The rows of the README's option table: (options, meaning). Cells are split at each "|" that
// is not written "\|".
std::vector<std::pair<std::string, std::string>> readmeOptionRows() {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/README.md");
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `-", 0) != 0) continue;
        std::vector<std::string> cells(1);
        // Starts behind the opening bar: "| `-h` | Help |" gives three cells, the last one empty
        // because of the closing bar. A row without that bar, or with another number of columns,
        // is left out below.
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|' && line[i - 1] != '\\') cells.emplace_back();
            else cells.back() += line[i];
        }
        if (cells.size() == 3 && plain(cells[2]).empty()) rows.emplace_back(cells[0], cells[1]);
    }
    return rows;
}

// The options ("--name" or "-x") a text names.
std::vector<std::string> optionsIn(const std::string& text) {
    std::vector<std::string> out;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A dash behind a letter, digit, dash or underscore is part of a word, so "full-size"
        // names no option.
        if (text[i] != '-' || (i > 0 && word(text[i - 1]))) continue;
        std::size_t start = i, j = i + (text.compare(i, 2, "--") == 0 ? 2 : 1);
        if (j >= text.size() || !std::islower(static_cast<unsigned char>(text[j]))) continue;
        while (j < text.size() && (std::islower(static_cast<unsigned char>(text[j])) || text[j] == '-')) ++j;
        out.push_back(text.substr(start, j - start));
        // text[j] ended the name, so it is no dash and the loop's step may pass over it: "-h,
        // --help" gives "-h", then "--help".
        i = j;
    }
    return out;
}

// Read by the game from the arguments the application leaves over.
bool readByTheGame(const std::string& option) { return option == "--scene"; }

TEST(AppOptions, HelpListsEveryOptionWithTheReadmesWords) {
    const std::string help = plain(eng::AppOptions::usage());
    const auto rows = readmeOptionRows();
    ASSERT_GE(rows.size(), 6u) << "the README's option table was not found";
    std::vector<std::string> listed;
    for (const auto& [options, meaning] : rows) {
        SCOPED_TRACE(options);
        EXPECT_NE(help.find(plain(options)), std::string::npos);
        EXPECT_NE(help.find(plain(meaning)), std::string::npos);
        for (const auto& o : optionsIn(plain(options))) listed.push_back(o);
    }
    // Every option the help names is one the program reads, and every option the program reads
    // (the application's own, the device's and the game's) is named by the help and the README.
    auto accepted = [](const std::string& option) {
        // Only the leftovers count here, not ok(), so an option that lacks its value is still
        // known as long as parse keeps it out of others.
        return eng::AppOptions::parse({option}).others.empty() || eng::DeviceProfile::isOption(option) || readByTheGame(option);
    };
    for (const auto& option : optionsIn(help)) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(accepted(option));
    }
    for (const std::string option : {"--window", "--fullscreen", "--screenshot", "--frames", "--help", "-h", "--scene", "--device",
                                     "--os", "--language", "--dpi", "--screen"}) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(accepted(option));
        EXPECT_NE(std::find(listed.begin(), listed.end(), option), listed.end());
    }
    // Shows that accepted can refuse, and that the start of a known name, here --language, is not
    // enough.
    EXPECT_FALSE(accepted("--lang"));
}

}  // namespace
