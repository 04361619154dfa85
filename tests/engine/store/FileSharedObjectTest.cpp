/*
 * Exercises FileSharedObject, which keeps named values in one .sol file, through flushes that
 * succeed, are cut short or are refused, and through opening a file that cannot be read. Values
 * set on an object reach the disk on flush, so the tests flush and then look at the disk through a
 * second object on the same path, the raw bytes or the folder's names. Opening also does the
 * clean-up, so damaged files and leftovers have to be in the folder before the object is
 * constructed.
 */
#include "engine/store/FileSharedObject.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/store/AtomicFile.h"
#include "engine/store/StoreError.h"
#include "HostileAmf3.h"
#include "StoreTestFolder.h"

namespace {

using eng::FileSharedObject;
using eng::Value;

class FileSharedObjectTest : public ::testing::Test {
protected:
    test::StoreTestFolder folder;
    // Built from folder, so folder has to stay declared above it: members are initialised in the
    // order of their declaration.
    std::string path = FileSharedObject::pathFor(folder.path(), "__plovanti__");
};

TEST_F(FileSharedObjectTest, FlushedValuesAreThereInTheNextRun) {
    {
        FileSharedObject so(path);
        EXPECT_TRUE(so.get("a").isNone());
        so.set("__plovanti__level1_completed", true);
        so.set("text", Value("文"));
        so.flush();
    }
    FileSharedObject again(path);
    EXPECT_EQ(again.get("__plovanti__level1_completed"), Value(true));
    EXPECT_EQ(again.get("text"), Value("文"));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"__plovanti__.sol"});
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask takes the permission bits of group and others: 0600 leaves 0, while 0644 would
    // leave 044 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(FileSharedObjectTest, AWriteGoesThroughATemporaryFileThatIsRenamedOverTheOldOne) {
    {
        FileSharedObject so(path);
        so.set("old", true);
        so.flush();
    }
    eng::Bytes before = folder.bytes("__plovanti__.sol");
    bool sawTemp = false;
    // The hook outlives this statement and holds references to the test's locals, so it has to be
    // taken out again before they go.
    eng::AtomicFile::setBeforeRenameHookForTests([&](const std::string& temp, const std::string& target) {
        sawTemp = true;
        EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(target).parent_path());
        EXPECT_EQ(target, path);
        // The new file is complete before it takes the old one's place, and the old one is untouched.
        auto tempBytes = eng::AtomicFile::read(temp);
        // A failed ASSERT in a lambda leaves only the lambda, so the rename would go ahead and the
        // EXPECT_THROW below would fail as well.
        ASSERT_TRUE(tempBytes);
        EXPECT_EQ(FileSharedObject::deserialise(*tempBytes).get("new"), Value(true));
        EXPECT_EQ(folder.bytes("__plovanti__.sol"), before);
        // Killed here: the rename never happens.
        throw eng::StoreError("killed");
    });
    FileSharedObject so(path);
    so.set("new", true);
    EXPECT_THROW(so.flush(), eng::StoreError);
    // Shows that the flush got as far as the hook and did not fail earlier for another reason.
    EXPECT_TRUE(sawTemp);
    EXPECT_EQ(folder.bytes("__plovanti__.sol"), before);
    FileSharedObject afterCrash(path);
    EXPECT_EQ(afterCrash.get("old"), Value(true));
    EXPECT_TRUE(afterCrash.get("new").isNone());

    eng::AtomicFile::setBeforeRenameHookForTests(nullptr);
    // The same object is flushed again without another set, so the failed flush must have kept its
    // unsaved value.
    so.flush();
    FileSharedObject afterFlush(path);
    EXPECT_EQ(afterFlush.get("new"), Value(true));
}

TEST_F(FileSharedObjectTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
    // Begins with the same five bytes as a file from sharedObjectFile, so the damage lies in the
    // data after them.
    eng::Bytes junk{'T', 'C', 'S', 'O', 1, 0x0A, 0x07};
    eng::AtomicFile::write(path, junk);
    FileSharedObject so(path);
    EXPECT_TRUE(so.get("anything").isNone());
    so.set("k", true);
    so.flush();
    EXPECT_EQ(folder.bytes("__plovanti__.sol.bad"), junk);
    EXPECT_EQ(FileSharedObject(path).get("k"), Value(true));
}

// Puts the five leading bytes in front of an AMF payload, so that the payload is what the reader
// has to judge.
eng::Bytes sharedObjectFile(const eng::Bytes& amf) {
    const eng::Bytes head{'T', 'C', 'S', 'O', 1};
    eng::Bytes file;
    file.reserve(head.size() + amf.size());
    file.insert(file.end(), head.begin(), head.end());
    file.insert(file.end(), amf.begin(), amf.end());
    return file;
}

TEST_F(FileSharedObjectTest, AFileThatExpandsPastTheBudgetIsSetAsideAndTheNextSaveWorks) {
    // With 24 levels the chain takes 198 bytes, or 203 with the head, and stands for 2^24 =
    // 16,777,216 records once expanded.
    eng::Bytes hostile = sharedObjectFile(test::doublingChain(24));
    eng::AtomicFile::write(path, hostile);
    FileSharedObject so(path);
    EXPECT_TRUE(so.get("a").isNone());
    EXPECT_EQ(folder.bytes("__plovanti__.sol.bad"), hostile);
    so.set("__plovanti__level1_completed", true);
    so.flush();
    EXPECT_EQ(FileSharedObject(path).get("__plovanti__level1_completed"), Value(true));
}

TEST_F(FileSharedObjectTest, EachDamagedFileIsKeptAndOnlyTheLatestFewAreHeld) {
    auto damaged = [](int n) { return eng::Bytes{'T', 'C', 'S', 'O', 1, 0x0A, static_cast<std::uint8_t>(n)}; };
    for (int n = 1; n <= 2; ++n) {
        eng::AtomicFile::write(path, damaged(n));
        // Constructing the object is enough to move the file aside, which frees the path for the
        // next round's write.
        FileSharedObject so(path);
    }
    EXPECT_EQ(folder.bytes("__plovanti__.sol.bad"), damaged(1));
    EXPECT_EQ(folder.bytes("__plovanti__.sol.bad.2"), damaged(2));
    for (int n = 3; n <= 6; ++n) {
        eng::AtomicFile::write(path, damaged(n));
        FileSharedObject so(path);
    }
    auto names = folder.names();
    std::sort(names.begin(), names.end());
    // Six damaged files came and four are held: the names went from .bad and .bad.2 up to .bad.6,
    // and the two oldest were dropped.
    EXPECT_EQ(names, (std::vector<std::string>{"__plovanti__.sol.bad.3", "__plovanti__.sol.bad.4", "__plovanti__.sol.bad.5",
                                               "__plovanti__.sol.bad.6"}));
    EXPECT_EQ(folder.bytes("__plovanti__.sol.bad.6"), damaged(6));
}

TEST_F(FileSharedObjectTest, APipeInPlaceOfTheFileIsUnreadableNotWaitedOn) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    FileSharedObject so(path);  // without a writer on the pipe, opening it for reading would wait forever
    EXPECT_TRUE(so.get("a").isNone());
    struct stat st{};
    ASSERT_EQ(::lstat((path + ".bad").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    so.set("k", true);
    so.flush();
    EXPECT_EQ(FileSharedObject(path).get("k"), Value(true));
    EXPECT_FALSE(eng::AtomicFile::read(path + ".bad"));
}

// A process id that no process has now: a child that has ended and been reaped.
pid_t goneProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileSharedObjectTest, TemporaryFilesOfDeadWritersAreRemovedAtOpen) {
    std::string gone = std::to_string(goneProcess());
    std::string alive = std::to_string(::getppid());
    // Only the first may go: the second has a running writer, the third belongs to another shared
    // object, and the fourth has no process id in its name.
    const std::vector<std::string> leftovers = {"__plovanti__.sol.tmp-" + gone + "-3", "__plovanti__.sol.tmp-" + alive + "-0",
                                                "other.sol.tmp-" + gone + "-1", "__plovanti__.sol.tmp-x-1"};
    for (const auto& name : leftovers) std::ofstream(folder.file(name)) << "half a write";
    FileSharedObject so(path);
    auto names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"__plovanti__.sol.tmp-" + alive + "-0", "__plovanti__.sol.tmp-x-1",
                                               "other.sol.tmp-" + gone + "-1"}));
}

TEST_F(FileSharedObjectTest, AValueThatCouldNeverBeFlushedIsRefusedUpFront) {
    FileSharedObject so(path);
    so.set("good", true);
    EXPECT_THROW(so.set("fn", Value(eng::Callback([](const eng::ValueList&) { return Value(); }))), eng::StoreError);
    // An empty name ends the members of an AMF 3 object, so it cannot serve as a key.
    EXPECT_THROW(so.set("", true), eng::StoreError);
    EXPECT_FALSE(so.has("fn"));
    EXPECT_NO_THROW(so.flush());
}

TEST_F(FileSharedObjectTest, ClearAndRemoveReachTheDiskOnFlush) {
    FileSharedObject so(path);
    so.set("a", true);
    so.set("b", true);
    so.flush();
    so.remove("a");
    so.flush();
    // A new object for each check reads the file, not the values held by so.
    EXPECT_FALSE(FileSharedObject(path).has("a"));
    EXPECT_TRUE(FileSharedObject(path).has("b"));
    so.clear();
    so.flush();
    EXPECT_FALSE(FileSharedObject(path).has("b"));
}

TEST_F(FileSharedObjectTest, ARefusedWriteIsAStoreError) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    FileSharedObject so(path);
    so.set("a", true);
    ::chmod(folder.path().c_str(), 0500);
    // Mode 0500 takes away the right to create entries in the folder, so no temporary file can be
    // made beside the target.
    EXPECT_THROW(so.flush(), eng::StoreError);
    ::chmod(folder.path().c_str(), 0700);
    auto names = folder.names();
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp-") != std::string::npos; }));
}

TEST(FileSharedObjectNames, OnlyPlainNamesMakeFiles) {
    EXPECT_THROW(FileSharedObject::pathFor("/tmp", "a/b"), eng::StoreError);
    EXPECT_THROW(FileSharedObject::pathFor("/tmp", ".."), eng::StoreError);
    EXPECT_THROW(FileSharedObject::pathFor("/tmp", ""), eng::StoreError);
    EXPECT_EQ(FileSharedObject::pathFor("/tmp", "__plovanti__"), "/tmp/__plovanti__.sol");
}

}  // namespace
