#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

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
std::string plain(std::string t) {
    t = std::regex_replace(t, std::regex("`"), "");
    t = std::regex_replace(t, std::regex("\\\\\\|"), "|");
    t = std::regex_replace(t, std::regex("\u2026"), "...");
    return std::regex_replace(t, std::regex("\\s+"), " ");
}

// The rows of the README's option table: (options, meaning).
std::vector<std::pair<std::string, std::string>> readmeOptionRows() {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/README.md");
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    // A cell is text without a bare "|" ("\|" stands for one inside a cell).
    const std::regex row(R"(^\| *(`-(?:[^|\\]|\\.)*?) *\| *((?:[^|\\]|\\.)*?) *\| *$)");
    for (std::smatch m; std::getline(in, line);)
        if (std::regex_match(line, m, row)) rows.emplace_back(m[1], m[2]);
    return rows;
}

std::vector<std::string> optionsIn(const std::string& text) {
    std::vector<std::string> out;
    const std::regex option(R"((^|[^-\w])(--?[a-z][a-z-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) out.push_back((*it)[2]);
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
    EXPECT_FALSE(accepted("--lang"));
}

}  // namespace
