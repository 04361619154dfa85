/*
 * Checks IO against fake stores that can be made to fail or disappear. A value goes into the
 * encrypted store, and into the shared object when that does not work; both use the same key
 * prefix. The tests look into the fakes directly as well as reading through IO, to tell which
 * store holds a value. Delayed warnings are checked with the harness clock, and the functions for
 * whole files come last.
 */
#include "data/IO.h"

#include <gtest/gtest.h>

#include "api/API.h"
#include "engine/core/GameError.h"
#include "engine/store/Amf3.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::IO;
using eng::Value;

// Fails means that the store is there but its operations fail; Absent means that there is no store
// at all.
enum class Enc { Works, Fails, Absent };

class IOTest : public ::testing::Test {
protected:
    test::GameHarness h;
    // These references point into the harness, so h must stay declared above them to be
    // constructed first.
    test::FakeStores& stores = h.stores();
    test::FakeEncryptedStore& enc = stores.encrypted();
    test::FakeSharedObject& so = stores.sharedObject("__plovanti__");

    // Works and Fails both bring the store back, so a test may switch between the states in any
    // order.
    void set(Enc e) {
        enc.failing = e == Enc::Fails;
        if (e == Enc::Absent) stores.removeEncryptedStore();
        else stores.restoreEncryptedStore();
    }
};

TEST_F(IOTest, AValueGoesIntoTheEncryptedStoreAsAmf3UnderThePrefixedKey) {
    EXPECT_TRUE(IO::readData("level1_completed").isNone());
    IO::writeData("level1_completed", true);
    EXPECT_EQ(IO::readData("level1_completed"), Value(true));
    ASSERT_EQ(enc.items.count("__plovanti__level1_completed"), 1u);
    // The single byte 3 is the AMF3 marker for true, which needs no further data.
    EXPECT_EQ(enc.items["__plovanti__level1_completed"], eng::Bytes{3});
    EXPECT_EQ(so.data.size(), 0u);
}

TEST_F(IOTest, OtherValuesComeBackAsTheyWent) {
    // Covers text outside ASCII, a whole and a fractional number, and an empty value nested in a
    // list.
    Value v = Value::record({{"n", Value(3)}, {"t", Value("文字")}, {"l", Value::list({Value(1.5), Value()})}});
    IO::writeData("k", v);
    EXPECT_EQ(IO::readData("k"), v);
}

// The states of the encrypted store at the write and at the read, and whether the value is then
// found. If not, the read must give an empty value.
struct FallbackCase : test::NamedCase {
    Enc atWrite;
    Enc atRead;
    bool found;
};

// IOTest already derives from the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class IOFallbackTest : public IOTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(IOFallbackTest, TheSharedObjectStandsInWhereTheEncryptedStoreFails) {
    set(GetParam().atWrite);
    IO::writeData("TIP__hand", true);
    set(GetParam().atRead);
    EXPECT_EQ(IO::readData("TIP__hand"), GetParam().found ? Value(true) : Value());
    if (GetParam().atWrite != Enc::Works) {
        EXPECT_EQ(so.flushed.get("__plovanti__TIP__hand"), Value(true));  // flushed on the set
    }
}

// In passingFailureIsNotLost the value sits in the shared object, and the recovered encrypted
// store does not have the key, so the read still falls through to it. In the last case the value
// sits only in the encrypted store, so a failure at the read leaves nothing to find.
INSTANTIATE_TEST_SUITE_P(Paths, IOFallbackTest,
                         ::testing::Values(FallbackCase{"bothWork", Enc::Works, Enc::Works, true},
                                           FallbackCase{"failingThroughout", Enc::Fails, Enc::Fails, true},
                                           FallbackCase{"absentThroughout", Enc::Absent, Enc::Absent, true},
                                           FallbackCase{"passingFailureIsNotLost", Enc::Fails, Enc::Works, true},
                                           FallbackCase{"writtenEncryptedReadWhileFailing", Enc::Works, Enc::Fails, false}),
                         test::CaseName());

// None of these byte arrays is a complete AMF3 value. The read must then move on to the shared
// object instead of failing or giving an empty value.
TEST_F(IOTest, BytesThatDoNotDeserialiseReadTheFallbackValue) {
    so.data.set("__plovanti__k", Value("from fallback"));
    for (const eng::Bytes& bad : {eng::Bytes{}, eng::Bytes{0x06}, eng::Bytes{0xFF, 0x00}, eng::Bytes{0x0A, 0x07}}) {
        enc.items["__plovanti__k"] = bad;
        EXPECT_EQ(IO::readData("k"), Value("from fallback"));
    }
}

TEST_F(IOTest, DeletingWithoutAKeyIsAnErrorAndChangesNothing) {
    IO::writeData("a", true);
    // Caught by hand because the message is checked as well as the type.
    try {
        IO::deleteData("");
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "Please set the key to delete!");
    }
    EXPECT_EQ(IO::readData("a"), Value(true));
}

// The write during the failure leaves a copy in the shared object, and the second write puts one
// in the encrypted store. Deleting must clear both, or the older copy would come back as soon as
// the encrypted store failed again.
TEST_F(IOTest, ADeletedValueComesBackFromNeitherStore) {
    set(Enc::Fails);
    IO::writeData("a", true);
    set(Enc::Works);
    IO::writeData("a", true);
    IO::deleteData("a");
    EXPECT_TRUE(IO::readData("a").isNone());
    EXPECT_FALSE(so.flushed.has("__plovanti__a"));
    set(Enc::Fails);
    EXPECT_TRUE(IO::readData("a").isNone());
}

TEST_F(IOTest, DeleteAllWipesBothStoresAtOnceAndWarnsOnce5sAfterTheHostComes) {
    // An entry without the prefix goes too: the encrypted store is emptied as a whole, not key by
    // key.
    enc.items["someone else's"] = {1};
    set(Enc::Fails);
    IO::writeData("b", true);
    set(Enc::Works);
    IO::writeData("a", true);
    IO::deleteAllData();
    IO::deleteAllData();
    EXPECT_TRUE(enc.items.empty());
    EXPECT_TRUE(IO::readData("a").isNone());
    EXPECT_TRUE(IO::readData("b").isNone());

    // The host arrives at 2000 ms and the warning follows 5000 ms later, at 7000 ms. Two calls
    // made before that share one warning.
    h.host().installAt(2000);
    h.advance(6999);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 0);
    h.advance(1);
    ASSERT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 1);
    EXPECT_EQ(h.host().last("PLOVANTI_SHOW_INFO").data,
              Value::record({{"info", Value(IO::DELETE_ALL_WARNING)}, {"delay", Value(3000)}}));
    ASSERT_EQ(h.host().count("PLOVANTI_BASE_ALERT"), 1);
    EXPECT_EQ(h.host().last("PLOVANTI_BASE_ALERT").data["title"], Value("提示"));
    EXPECT_EQ(h.host().last("PLOVANTI_BASE_ALERT").data["message"], Value(IO::DELETE_ALL_WARNING));
    EXPECT_EQ(h.host().last("PLOVANTI_BASE_ALERT").data["yesLabel"], Value("YES"));
    EXPECT_EQ(h.host().names().back(), "PLOVANTI_BASE_ALERT");
    h.advance(20000);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 1);
}

// With the host present each call has its own timer. The calls at 0 and 1000 ms warn at 5000 and
// 6000 ms, so the count is still 0 at 4999 ms.
TEST_F(IOTest, DeleteAllAfterTheHostWarnsOncePerCall) {
    h.host().install();
    ASSERT_TRUE(tc::API::isReady());
    IO::deleteAllData();
    h.advance(1000);
    IO::deleteAllData();
    h.advance(3999);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 0);
    h.advance(1);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 1);
    h.advance(1000);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 2);
    EXPECT_EQ(h.host().count("PLOVANTI_BASE_ALERT"), 2);
}

TEST_F(IOTest, WhenEveryStoreFailsWritesAreLostAndReadsGiveNoneWithoutAnError) {
    set(Enc::Fails);
    so.failing = true;
    EXPECT_NO_THROW(IO::writeData("a", true));
    EXPECT_FALSE(so.flushed.has("__plovanti__a"));
    EXPECT_NO_THROW(IO::deleteAllData());
    EXPECT_NO_THROW(IO::deleteData("a"));
}

// Uses no fixture, because IOTest asks for the shared object in its members, before a test could
// make the opening fail.
TEST(IOOpenTest, AFallbackThatCannotOpenSwallowsEverything) {
    test::GameHarness h;
    h.stores().failSharedObjectOpen(true);
    h.stores().removeEncryptedStore();
    EXPECT_NO_THROW(IO::writeData("a", true));
    EXPECT_TRUE(IO::readData("a").isNone());
    EXPECT_NO_THROW(IO::deleteAllData());
}

// The encrypted store needs bytes and a callback has none, so the value is kept in the shared
// object, where reading gives back the same callback.
TEST_F(IOTest, ACallbackCannotBeSerialisedSoItGoesToTheFallbackStoreInMemory) {
    Value fn(eng::Callback([](const eng::ValueList&) { return Value(); }));
    IO::writeData("f", fn);
    EXPECT_TRUE(enc.items.empty());
    EXPECT_EQ(IO::readData("f"), fn);
}

TEST(IOFilesTest, FilesLiveInTheDataFolderAndBadNamesAreRefused) {
    test::GameHarness h;
    EXPECT_EQ(IO::readFile("photo.png"), std::nullopt);
    EXPECT_FALSE(IO::deleteFile("photo.png"));
    EXPECT_TRUE(IO::writeFile("photo.png", {1, 2, 3, 4}));
    // The shorter second write must replace the whole file, with none of the first four bytes left
    // over.
    EXPECT_TRUE(IO::writeFile("photo.png", {9}));
    EXPECT_EQ(IO::readFile("photo.png"), eng::Bytes{9});
    EXPECT_TRUE(IO::writeFile("sub/dir/a.bin", {}));
    // An empty file gives an empty array, which differs from the nullopt of a missing file.
    EXPECT_EQ(IO::readFile("sub/dir/a.bin"), eng::Bytes{});
    EXPECT_TRUE(IO::deleteFile("photo.png"));
    EXPECT_FALSE(IO::deleteFile("photo.png"));
    // Refused are an empty name, an absolute path, paths that climb out of the folder, and one
    // that resolves to the folder itself.
    for (const char* bad : {"", "/etc/passwd", "../escape", "a/../../b", "sub/.."}) {
        EXPECT_FALSE(IO::writeFile(bad, {1})) << bad;
        EXPECT_EQ(IO::readFile(bad), std::nullopt) << bad;
        EXPECT_FALSE(IO::deleteFile(bad)) << bad;
    }
    // The folder exists, since a.bin was written below it, but deleteFile removes files only.
    EXPECT_FALSE(IO::deleteFile("sub"));
}

}  // namespace
