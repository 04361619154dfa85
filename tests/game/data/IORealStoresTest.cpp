#include <gtest/gtest.h>

#include <filesystem>

#include "data/IO.h"
#include "engine/store/EncryptedStore.h"
#include "engine/store/SharedObject.h"
#include "support/GameHarness.h"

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
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/__plovanti__.sol") == false);
}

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

TEST(IORealStoresTest, AppFilesStayApartFromTheStoresOwnFiles) {
    test::GameHarness h(realStores());
    IO::writeData("a", true);
    EXPECT_TRUE(IO::writeFile("store.key", {1, 2, 3}));
    EXPECT_TRUE(std::filesystem::exists(h.dataFolder() + "/files/store.key"));
    IO::resetForTests();
    eng::EncryptedStore::useDefault();
    EXPECT_EQ(IO::readData("a"), eng::Value(true));
}

}  // namespace
