/*
 * Runs IO against real store files in the harness's data folder instead of the fakes. A new run is
 * imitated by resetting IO and opening the stores afresh, so that a later read has to come from
 * disk. The tests cover both stores, the separation of app files from store files, and things that
 * cannot be read in a file's place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "data/IO.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/EncryptedStore.h"
#include "engine/store/FileSharedObject.h"
#include "engine/store/SharedObject.h"
#include "engine/store/HostileAmf3.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::IO;

test::GameHarness::Options realStores() {
    test::GameHarness::Options o;
    o.fakeStores = false;
    return o;
}

TEST(IORealStoresTest, SavedValuesOutliveTheRunInTheEncryptedStoreOfTheDataFolder) {
    test::GameHarness h(realStores());
    IO::writeData("level2_completed", true);
    // A new run: the stores are opened afresh from disk.
    IO::resetForTests();
    eng::SharedObject::closeAll();
    eng::EncryptedStore::useDefault();
    EXPECT_EQ(IO::readData("level2_completed"), eng::Value(true));
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/encrypted-store.bin"));
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/store.key"));
    // The encrypted store took the value, so the shared-object file must not have been made.
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/__plovanti__.sol") == false);
}

// With no encrypted store both the saving and the deleting go to the shared-object file. The
// stores are closed after each step to show that the change reached the disk and not just memory.
TEST(IORealStoresTest, WithoutAnEncryptedStoreTheSharedObjectFileKeepsTheValues) {
    test::GameHarness h(realStores());
    eng::EncryptedStore::setAbsent();
    IO::writeData("TIP__finger", true);
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/__plovanti__.sol"));
    IO::resetForTests();
    eng::SharedObject::closeAll();
    EXPECT_EQ(IO::readData("TIP__finger"), eng::Value(true));
    IO::deleteData("TIP__finger");
    IO::resetForTests();
    eng::SharedObject::closeAll();
    EXPECT_TRUE(IO::readData("TIP__finger").isNone());
}

// An app file may bear the name of the store's key file. It lands under files/, so the real key
// survives and the saved value can still be read once the store is reopened.
TEST(IORealStoresTest, AppFilesStayApartFromTheStoresOwnFiles) {
    test::GameHarness h(realStores());
    IO::writeData("a", true);
    EXPECT_TRUE(IO::writeFile("store.key", {1, 2, 3}));
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/files/store.key"));
    IO::resetForTests();
    eng::EncryptedStore::useDefault();
    EXPECT_EQ(IO::readData("a"), eng::Value(true));
}

// One kind of unreadable thing; make puts it at the given path.
struct UnreadableFile : test::NamedCase {
    std::function<void(const std::string& path)> make;
};

// GoogleTest prints the parameter through this, so a failure shows the case name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const UnreadableFile& f) { return os << f.name; }

class IOUnreadableSharedObjectTest : public ::testing::TestWithParam<UnreadableFile> {};

// Whatever stands in the shared-object file's place, the game starts with the defaults, keeps it
// aside and saves again.
TEST_P(IOUnreadableSharedObjectTest, TheGameStartsWithTheDefaultsAndTheNextSaveWorks) {
    test::GameHarness h(realStores());
    eng::EncryptedStore::setAbsent();
    std::string sol = h.dataFolder() + "/__plovanti__.sol";
    // make() writes straight to the path, so the folder has to exist first.
    std::filesystem::create_directories(h.dataFolder());
    GetParam().make(sol);
    IO::resetForTests();
    eng::SharedObject::closeAll();
    // This read is the first use after the reset, so it is what meets the unreadable entry.
    EXPECT_TRUE(IO::readData("level1_completed").isNone());
    // symlink_status looks at the entry itself and opens nothing, which matters because the entry
    // may be a pipe.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(sol + ".bad")));
    IO::writeData("level1_completed", true);
    IO::resetForTests();
    eng::SharedObject::closeAll();
    EXPECT_EQ(IO::readData("level1_completed"), eng::Value(true));
}

INSTANTIATE_TEST_SUITE_P(
    Files, IOUnreadableSharedObjectTest,
    ::testing::Values(UnreadableFile{"DoublingReferences",
                                     [](const std::string& path) {
                                         eng::Bytes file{'T', 'C', 'S', 'O', 1};
                                         eng::Bytes chain = test::doublingChain(24);
                                         file.insert(file.end(), chain.begin(), chain.end());
                                         eng::AtomicFile::write(path, file);
                                     }},
                      UnreadableFile{"Pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
                      UnreadableFile{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }}),
    test::CaseName());

TEST(IORealStoresTest, APipeInPlaceOfAnAppFileIsUnreadableNotWaitedOn) {
    test::GameHarness h(realStores());
    // Writing this file also creates the pictures folder, which mkfifo needs and does not make
    // itself.
    ASSERT_TRUE(IO::writeFile("pictures/a.png", {1}));
    std::string pipe = h.dataFolder() + "/files/pictures/b.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(IO::readFile("pictures/b.png"), std::nullopt);
    EXPECT_EQ(IO::readFile("pictures/a.png"), eng::Bytes{1});
}

}  // namespace
