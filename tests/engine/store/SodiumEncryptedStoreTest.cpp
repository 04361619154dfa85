/*
 * Exercises a store that keeps its items sealed in encrypted-store.bin, under a key passed to the
 * constructor or, without one, under a key held in store.key in the same folder. A store with a
 * bad key can be constructed; the failure shows as a StoreError from the operation that follows.
 * Tests therefore often build a temporary store and call one method on it, which also makes every
 * such call start from what is on disk. Damage is planted by writing, linking or changing the mode
 * of the files directly.
 */
#include "engine/store/SodiumEncryptedStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "StoreTestFolder.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreError.h"

namespace {

using eng::Bytes;
using eng::SodiumEncryptedStore;

// 64 characters that are also hex digits, two for each byte of a 32-byte key. The string of 64 'z'
// further down has the same length but is refused.
const std::string KEY_A(64, 'a');
const std::string KEY_B(64, 'b');

// Looks for the text as a run of raw bytes, so it finds a name stored in the clear anywhere in the
// file.
bool contains(const Bytes& hay, const std::string& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

class SodiumEncryptedStoreTest : public ::testing::Test {
protected:
    test::StoreTestFolder folder;
};

TEST_F(SodiumEncryptedStoreTest, ItemsSurviveTheRunSealedUnderAKeyFileOnlyTheOwnerMayRead) {
    {
        SodiumEncryptedStore s(folder.path());
        EXPECT_EQ(s.getItem("__plovanti__level1_completed"), std::nullopt);
        s.setItem("__plovanti__level1_completed", {3});
        s.setItem("other", {1, 2});
    }
    SodiumEncryptedStore again(folder.path());
    EXPECT_EQ(again.getItem("__plovanti__level1_completed"), Bytes{3});
    EXPECT_EQ(again.getItem("other"), (Bytes{1, 2}));

    struct stat st{};
    // lstat describes the entry itself, so a link to some other file could not pass for the key
    // file.
    ASSERT_EQ(::lstat(folder.file("store.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_FALSE(contains(folder.bytes("encrypted-store.bin"), "level1_completed"));
}

TEST_F(SodiumEncryptedStoreTest, EveryWriteUsesAFreshNonce) {
    SodiumEncryptedStore s(folder.path(), KEY_A);
    s.setItem("k", {1});
    // Key, item name and value are the same in both writes. If the nonce were reused, the two
    // files would come out identical.
    Bytes first = folder.bytes("encrypted-store.bin");
    s.setItem("k", {1});
    EXPECT_NE(folder.bytes("encrypted-store.bin"), first);
}

TEST_F(SodiumEncryptedStoreTest, TheKeySettingWinsAndAnotherKeyCannotOpenOrOverwriteTheStore) {
    SodiumEncryptedStore(folder.path(), KEY_A).setItem("k", {7});
    EXPECT_FALSE(std::filesystem::exists(folder.file("store.key")));
    Bytes sealed = folder.bytes("encrypted-store.bin");

    // Opening with the wrong key does not throw here; each operation does. setItem() and reset()
    // must fail before writing, or the owner of the right key would lose the items.
    SodiumEncryptedStore wrong(folder.path(), KEY_B);
    EXPECT_THROW(wrong.getItem("k"), eng::StoreError);
    EXPECT_THROW(wrong.setItem("k", {8}), eng::StoreError);
    EXPECT_THROW(wrong.reset(), eng::StoreError);
    EXPECT_EQ(folder.bytes("encrypted-store.bin"), sealed);
    EXPECT_EQ(SodiumEncryptedStore(folder.path(), KEY_A).getItem("k"), Bytes{7});
}

TEST_F(SodiumEncryptedStoreTest, BadKeysAndBadFilesMakeEveryOperationFail) {
    EXPECT_THROW(SodiumEncryptedStore(folder.path(), "abc").getItem("k"), eng::StoreError);
    EXPECT_THROW(SodiumEncryptedStore(folder.path(), std::string(64, 'z')).getItem("k"), eng::StoreError);

    SodiumEncryptedStore(folder.path(), KEY_A).setItem("k", {1});
    Bytes sealed = folder.bytes("encrypted-store.bin");
    Bytes tampered = sealed;
    // Flips one bit in the last byte. The length stays right, so only the authentication check can
    // notice it.
    tampered.back() ^= 1;
    eng::AtomicFile::write(folder.file("encrypted-store.bin"), tampered);
    EXPECT_THROW(SodiumEncryptedStore(folder.path(), KEY_A).getItem("k"), eng::StoreError);
    // Two bytes are too few for a sealed store. This has to be an error and not count as an empty
    // store, which the next write would replace.
    eng::AtomicFile::write(folder.file("encrypted-store.bin"), Bytes{'T', 'C'});
    EXPECT_THROW(SodiumEncryptedStore(folder.path(), KEY_A).getItem("k"), eng::StoreError);
}

TEST_F(SodiumEncryptedStoreTest, APipeInPlaceOfTheStoreOrTheKeyIsUnreadableNotWaitedOn) {
    ASSERT_EQ(::mkfifo(folder.file("encrypted-store.bin").c_str(), 0600), 0);
    EXPECT_THROW(SodiumEncryptedStore(folder.path(), KEY_A).getItem("k"), eng::StoreError);
    ::unlink(folder.file("encrypted-store.bin").c_str());
    // No key is passed below, so the store has to turn to the key file. The pipe at the store's
    // path was unlinked first, leaving the key as the only cause of failure.
    ASSERT_EQ(::mkfifo(folder.file(SodiumEncryptedStore::KEY_FILE).c_str(), 0600), 0);
    EXPECT_THROW(SodiumEncryptedStore(folder.path()).getItem("k"), eng::StoreError);
}

TEST_F(SodiumEncryptedStoreTest, TemporaryFilesOfDeadWritersAreRemovedAtOpen) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Follows the pattern target.tmp-process-number. The child has been reaped, so its id no
    // longer names a running writer.
    std::string stale = "encrypted-store.bin.tmp-" + std::to_string(child) + "-0";
    eng::AtomicFile::write(folder.file(stale), Bytes{1, 2, 3});
    SodiumEncryptedStore(folder.path(), KEY_A).setItem("k", {1});
    auto names = folder.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), stale), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "encrypted-store.bin"), 1);
}

TEST_F(SodiumEncryptedStoreTest, AKeyFileOthersMayReadIsRefused) {
    SodiumEncryptedStore(folder.path()).setItem("k", {1});
    ::chmod(folder.file("store.key").c_str(), 0644);
    // Refused for its mode alone: once the mode is 0600 again the same key opens the item, which
    // shows the refusal did not replace the key.
    EXPECT_THROW(SodiumEncryptedStore(folder.path()).getItem("k"), eng::StoreError);
    ::chmod(folder.file("store.key").c_str(), 0600);
    EXPECT_EQ(SodiumEncryptedStore(folder.path()).getItem("k"), Bytes{1});
}

TEST_F(SodiumEncryptedStoreTest, AKeyFileThatIsALinkOrTheWrongSizeIsRefused) {
    test::StoreTestFolder elsewhere;
    // The link's target has the right size of 32 bytes, so being a link is the only thing wrong
    // with it. The second case is a plain file that is one byte short.
    eng::AtomicFile::write(elsewhere.file("key"), Bytes(32, 1));
    std::filesystem::create_symlink(elsewhere.file("key"), folder.file("store.key"));
    EXPECT_THROW(SodiumEncryptedStore(folder.path()).getItem("k"), eng::StoreError);
    std::filesystem::remove(folder.file("store.key"));
    eng::AtomicFile::write(folder.file("store.key"), Bytes(31, 1));
    EXPECT_THROW(SodiumEncryptedStore(folder.path()).getItem("k"), eng::StoreError);
}

TEST_F(SodiumEncryptedStoreTest, ResetAndRemoveForgetItems) {
    SodiumEncryptedStore s(folder.path(), KEY_A);
    s.setItem("a", {1});
    s.setItem("b", {2});
    s.removeItem("a");
    // Removing an item that was never stored is not an error.
    s.removeItem("never");
    EXPECT_EQ(SodiumEncryptedStore(folder.path(), KEY_A).getItem("a"), std::nullopt);
    s.reset();
    EXPECT_EQ(SodiumEncryptedStore(folder.path(), KEY_A).getItem("b"), std::nullopt);
}

TEST_F(SodiumEncryptedStoreTest, TheDataFolderIsMadeOwnerOnly) {
    // Neither "deeper" nor "app" exists yet, so the store has to create both levels.
    std::string inner = folder.file("deeper/app");
    SodiumEncryptedStore(inner, KEY_A).setItem("k", {1});
    struct stat st{};
    ASSERT_EQ(::stat(inner.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
