/*
 * Drives Pack over a built zip, a temporary folder and in-memory bytes, and checks that failures
 * surface as a GameError whose text names the trouble. The zip cases share the demo pack under
 * TC_BUILD_DIR, so that pack has to be built before the tests run. errorOf turns a throw into a
 * string, which lets the cases match on a fragment of the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Pack.h"
#include "engine/core/GameError.h"
#include "TempPack.h"

using namespace eng;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers assert on the size
// or on a search hit before they use the bytes.
std::vector<std::uint8_t> demoZipBytes() {
    std::ifstream in(std::string(TC_BUILD_DIR) + "/testpacks/demo", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GameError alone is caught: another exception type escapes and fails the test. A call that does
// not throw yields "no error", which contains none of the fragments the cases look for.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const GameError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(Pack, ReadsTheBuiltZipPack) {
    auto pack = Pack::openZip(std::string(TC_BUILD_DIR) + "/testpacks/demo");
    EXPECT_EQ(pack->name(), "demo");
    EXPECT_TRUE(pack->has("library.json"));
    EXPECT_TRUE(pack->has("pictures/star.svg"));
    EXPECT_FALSE(pack->has("pictures/none.svg"));
    auto wav = pack->read("sounds/click.wav");
    // Guards the begin() + 4 below, which would run past the end of a shorter read.
    ASSERT_GE(wav.size(), 12u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    auto files = pack->list();
    EXPECT_NE(std::find(files.begin(), files.end(), "library.json"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "pictures/"), files.end()) << "folders are not files";
}

TEST(Pack, FolderPackReadsTheSameWayAndStaysInside) {
    test::TempPack tmp;
    tmp.write("library.json", "{}");
    tmp.write("pictures/a.svg", "<svg/>");
    auto pack = Pack::open(tmp.dir());
    EXPECT_TRUE(pack->has("pictures/a.svg"));
    auto bytes = pack->read("library.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{}");
    // The path leaves the folder and comes back to a file that exists, as in
    // "../tc_pack_77_0/library.json", so a false answer has to come from refusing the climb and
    // not from a missing file.
    EXPECT_FALSE(pack->has("../" + std::filesystem::path(tmp.dir()).filename().string() + "/library.json"));
    EXPECT_NE(errorOf([&] { pack->read("pictures/b.svg"); }).find("missing file \"pictures/b.svg\""), std::string::npos);
}

TEST(Pack, DamagedArchivesAreCleanErrors) {
    auto good = demoZipBytes();
    ASSERT_GT(good.size(), 200u);
    // A zip keeps its directory at the end, so the first half of the archive has lost it.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> garbage(good.size(), 0x5A);
    std::vector<std::uint8_t> empty;

    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
             {"truncated", truncated}, {"garbage", garbage}, {"empty", empty}}) {
        // The init captures are needed because C++17 does not let a lambda capture structured
        // bindings by their plain names.
        std::string err = errorOf([&name = name, &bytes = bytes] { Pack::fromZipBytes(name, bytes); });
        EXPECT_NE(err.find("art: " + name + ": not a readable pack"), std::string::npos) << err;
    }
}

TEST(Pack, AFileWhoseDataIsDamagedFailsItsCrcCheck) {
    auto bytes = demoZipBytes();
    // Damage the stored data of library.json (the archive's directory stays intact).
    std::string hay(bytes.begin(), bytes.end());
    auto at = hay.find("library.json");
    ASSERT_NE(at, std::string::npos);
    // The name found is followed by the entry's data. Starting at 40 skips its 12 letters and 28
    // bytes more, and XOR with 0xFF is certain to change each byte it touches.
    for (std::size_t i = at + 40; i < at + 80 && i < bytes.size(); ++i) bytes[i] ^= 0xFF;
    std::string err = errorOf([&] {
        auto pack = Pack::fromZipBytes("damaged", bytes);
        pack->read("library.json");
    });
    EXPECT_NE(err.find("art: damaged: "), std::string::npos) << err;
}

TEST(Pack, MissingPackFileOrFolder) {
    // The message holds the last part of the path, ZL99.swf, and not the folders before it.
    EXPECT_NE(errorOf([] { Pack::open("/nonexistent/swfs/ZL99.swf"); }).find("art: ZL99.swf: pack file not found"), std::string::npos);
    EXPECT_NE(errorOf([] { Pack::openFolder("/nonexistent/folder"); }).find("pack folder not found"), std::string::npos);
}

TEST(Pack, SafePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    for (auto c : {Case{"library.json", true}, Case{"pictures/a.svg", true}, Case{"a/b/c.wav", true}, Case{"", false},
                   Case{"/etc/passwd", false}, Case{"../x", false}, Case{"a/../b", false}, Case{"a//b", false},
                   Case{"./a", false}, Case{"a\\b", false}, Case{"a/", false}})
        EXPECT_EQ(Pack::safePath(c.path), c.safe) << c.path;
}

TEST(Pack, AppFolderIsTheProgramsFolderUnlessOverridden) {
    // canonical() resolves symlinks on both sides, so two spellings of one folder compare equal.
    // It needs existing paths, which is why "/some/where" below is compared as plain text.
    EXPECT_EQ(std::filesystem::canonical(Pack::appFolder()), std::filesystem::canonical(TC_BUILD_DIR));
    Pack::setAppFolder("/some/where");
    EXPECT_EQ(Pack::resolve("swfs/ZL01.swf"), "/some/where/swfs/ZL01.swf");
    EXPECT_EQ(Pack::resolve("/abs/file"), "/abs/file");
    // The app folder is static state, so the override is undone before later tests in this process
    // can see it.
    Pack::setAppFolder("");
    EXPECT_EQ(std::filesystem::canonical(Pack::appFolder()), std::filesystem::canonical(TC_BUILD_DIR));
}
