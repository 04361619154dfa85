/*
 * Runs ArtCheck::check over pack folders and judges the result it hands back (ok, error and the
 * class names it took on trust), first for three small test packs and then for each pack under
 * assets.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ArtCheck.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(ArtCheck, ChecksLikeTheLoaderAndTakesCodeClassesOnTrust) {
    test::TestWorld world;
    const std::string packs = std::string(TC_SOURCE_DIR) + "/tests/packs/";
    auto demo = ArtCheck::check(packs + "demo");
    EXPECT_TRUE(demo.ok) << demo.error;
    EXPECT_EQ(demo.moduleId, "demo");
    EXPECT_TRUE(demo.assumedClasses.empty());

    auto badClass = ArtCheck::check(packs + "badclass");
    EXPECT_TRUE(badClass.ok) << "only the program knows its code classes";
    EXPECT_EQ(badClass.assumedClasses, std::vector<std::string>{"NoSuchDocument"});

    // A symbol reference can be judged from the art alone, so unlike a missing class it fails the
    // check.
    auto badRef = ArtCheck::check(packs + "badref");
    EXPECT_FALSE(badRef.ok);
    EXPECT_NE(badRef.error.find(R"(unknown symbol "Knob_C")"), std::string::npos) << badRef.error;
}

// The committed art of every module loads (module packs against the main pack).
TEST(ArtCheck, EveryPackInTheTreeChecks) {
    test::TestWorld world;
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(TC_SOURCE_DIR) / "assets";
    const fs::path mainPack = assets / "main";
    std::error_code ec;
    // With ec, an assets folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(assets, ec)) {
        if (!fs::exists(entry.path() / "library.json")) continue;
        bool isMain = entry.path() == mainPack;
        // The main pack, or a tree without one, is checked with no parent pack.
        auto r = ArtCheck::check(entry.path().string(), isMain || !fs::exists(mainPack / "library.json") ? "" : mainPack.string());
        EXPECT_TRUE(r.ok) << entry.path().filename() << ": " << r.error;
    }
}
