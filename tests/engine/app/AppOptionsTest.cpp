/*
 * Feeds argument lists to AppOptions::parse and checks the fields of the returned options. Failure
 * is reported through ok() and error and not by an exception, so the tests can read the result
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

namespace {

TEST(AppOptions, DefaultsToAPortraitPhoneWindow) {
    auto o = eng::AppOptions::parse(std::vector<std::string>{});
    EXPECT_TRUE(o.ok());
    // 405 / 553 is about 0.732, the same shape as a 375 x 512 stage.
    EXPECT_EQ(o.windowWidth, 405);
    EXPECT_EQ(o.windowHeight, 553);
    EXPECT_GT(o.windowHeight, o.windowWidth);
    EXPECT_FALSE(o.windowSizeGiven);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.screenshot());
}

TEST(AppOptions, ReadsWhatItKnowsAndKeepsTheRest) {
    // Mixes both spellings, a value as its own argument and a value after an equals sign.
    auto o = eng::AppOptions::parse({"--window", "750x1024", "--lang", "zh", "--screenshot=out.png", "--frames", "12",
                                     "--fullscreen"});
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(o.windowWidth, 750);
    EXPECT_EQ(o.windowHeight, 1024);
    EXPECT_TRUE(o.windowSizeGiven);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.frames, 12);
    // Unknown arguments are no error; they stay in order, with their values, for other code to
    // read.
    EXPECT_EQ(o.others, (std::vector<std::string>{"--lang", "zh"}));
    // A screenshot without a frame count runs a single frame.
    EXPECT_EQ(eng::AppOptions::parse({"--screenshot", "a.png"}).frames, 1);
    EXPECT_TRUE(eng::AppOptions::parse({"-h"}).help);
}

TEST(AppOptions, RejectsMalformedValues) {
    // Covers missing, empty, partial and non-numeric values, a zero count and trailing text. 10x10
    // is well formed but still refused as a window size.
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

}  // namespace
