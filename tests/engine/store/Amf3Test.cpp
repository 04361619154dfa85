/*
 * Pins down the AMF3 encoder and decoder byte by byte, then tries them on damaged and oversized
 * input. Tables of named cases feed three parameterised tests: exact bytes in both directions,
 * forms that are checked for reading alone, and bytes that must be refused. Refusal means
 * eng::StoreError throughout; another exception or a normal return fails the case. The closing
 * tests deal with shared values, which are written once and referred to afterwards, and with the
 * budget on what such references expand to.
 */
#include "engine/store/Amf3.h"

#include <gtest/gtest.h>

#include <random>

#include "HostileAmf3.h"
#include "engine/store/StoreError.h"
#include "support/NamedCase.h"

namespace {

using eng::Amf3;
using eng::Bytes;
using eng::Value;

struct EncodingCase : test::NamedCase {
    Value value;
    Bytes bytes;
};

class Amf3EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Amf3EncodingTest, WritesTheFormatsBytesAndReadsThemBack) {
    EXPECT_EQ(Amf3::encode(GetParam().value), GetParam().bytes);
    EXPECT_EQ(Amf3::decode(GetParam().bytes), GetParam().value);
}

// Integers use seven bits per byte with the high bit meaning more follows, and a fourth byte gives
// all eight: 128 becomes 81 00, and -1 is 29 set bits, FF FF FF FF. Lengths are doubled with the
// low bit set, so "hi" has 2 x 2 + 1 = 5. A clear low bit makes a reference: the second "a" in the
// list is 06 00, entry 0. Empty strings take no entry, or "a" would not be the first.
INSTANTIATE_TEST_SUITE_P(
    Values, Amf3EncodingTest,
    ::testing::Values(EncodingCase{"none", Value(), {0x01}}, EncodingCase{"false", Value(false), {0x02}},
                      EncodingCase{"true", Value(true), {0x03}}, EncodingCase{"zero", Value(0), {0x04, 0x00}},
                      EncodingCase{"int127", Value(127), {0x04, 0x7F}}, EncodingCase{"int128", Value(128), {0x04, 0x81, 0x00}},
                      EncodingCase{"int16383", Value(16383), {0x04, 0xFF, 0x7F}},
                      EncodingCase{"int16384", Value(16384), {0x04, 0x81, 0x80, 0x00}},
                      EncodingCase{"intMax", Value((1 << 28) - 1), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
                      EncodingCase{"minusOne", Value(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
                      EncodingCase{"intMin", Value(-(1 << 28)), {0x04, 0xC0, 0x80, 0x80, 0x00}},
                      EncodingCase{"double", Value(1.5), {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
                      EncodingCase{"emptyText", Value(""), {0x06, 0x01}},
                      EncodingCase{"text", Value("hi"), {0x06, 0x05, 'h', 'i'}},
                      EncodingCase{"listWithStringReference", Value::list({Value(1), Value("a"), Value("a")}),
                                   {0x09, 0x07, 0x01, 0x04, 0x01, 0x06, 0x03, 'a', 0x06, 0x00}},
                      EncodingCase{"record", Value::record({{"a", Value(1)}}), {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
                      EncodingCase{"bytes", Value(Bytes{1, 2}), {0x0C, 0x05, 1, 2}}),
    test::CaseName());

// The largest integer form is 2^28 - 1, so 2^28 is the first value to switch to a double.
TEST(Amf3Test, IntegersOutsideTwentyNineBitsTravelAsDoubles) {
    Bytes b = Amf3::encode(Value(std::int64_t(1) << 28));
    EXPECT_EQ(b, (Bytes{0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Amf3::decode(b), Value(268435456.0));
}

TEST(Amf3Test, NestedValuesRoundTrip) {
    Value v = Value::record({{"name", Value("名前")},
                             {"list", Value::list({Value(), Value(2.25), Value::record({{"name", Value("x")}})})},
                             {"bytes", Value(Bytes{0, 255})},
                             {"flag", Value(false)}});
    EXPECT_EQ(Amf3::decode(Amf3::encode(v)), v);
}

struct DecodingCase : test::NamedCase {
    Bytes bytes;
    Value value;
};

class Amf3DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(Amf3DecodingTest, ReadsTheRestOfTheFormat) { EXPECT_EQ(Amf3::decode(GetParam().bytes), GetParam().value); }

// In the sealed object, 0x13 means one fixed field and no free ones. A following 01 reuses those
// traits, so the second object carries just its value. In the object reference, 02 means entry 1,
// since the enclosing array took entry 0 before its items were read. A list that also has names
// becomes a record, with its items under "0" and so on.
INSTANTIATE_TEST_SUITE_P(
    Markers, Amf3DecodingTest,
    ::testing::Values(
        DecodingCase{"undefined", {0x00}, Value()},
        DecodingCase{"trailingBytesIgnored", {0x03, 0xFF, 0x00}, Value(true)},
        DecodingCase{"date", {0x08, 0x01, 0x40, 0x59, 0, 0, 0, 0, 0, 0}, Value(100.0)},
        DecodingCase{"xml", {0x0B, 0x05, 'a', 'b'}, Value("ab")},
        DecodingCase{"sealedObject", {0x0A, 0x13, 0x01, 0x03, 'x', 0x04, 0x05}, Value::record({{"x", Value(5)}})},
        DecodingCase{"traitsReference",
                     {0x09, 0x05, 0x01, 0x0A, 0x13, 0x01, 0x03, 'x', 0x04, 0x05, 0x0A, 0x01, 0x04, 0x06},
                     Value::list({Value::record({{"x", Value(5)}}), Value::record({{"x", Value(6)}})})},
        DecodingCase{"objectReference",
                     {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02},
                     Value::list({Value::record({{"a", Value(1)}}), Value::record({{"a", Value(1)}})})},
        DecodingCase{"arrayWithNames", {0x09, 0x03, 0x03, 'k', 0x04, 0x02, 0x01, 0x04, 0x07},
                     Value::record({{"k", Value(2)}, {"0", Value(7)}})},
        DecodingCase{"vectorInt", {0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}, Value::list({Value(-1), Value(2)})},
        DecodingCase{"vectorUint", {0x0E, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, Value::list({Value(std::int64_t(4294967295))})},
        DecodingCase{"vectorObject", {0x10, 0x03, 0x00, 0x01, 0x06, 0x03, 'z'}, Value::list({Value("z")})},
        DecodingCase{"dictionary", {0x11, 0x03, 0x00, 0x06, 0x03, 'k', 0x04, 0x01}, Value::record({{"k", Value(1)}})}),
    test::CaseName());

struct CorruptCase : test::NamedCase {
    Bytes bytes;
};

class Amf3CorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(Amf3CorruptTest, BadBytesAreAStoreErrorNeverACrash) {
    EXPECT_THROW(Amf3::decode(GetParam().bytes), eng::StoreError);
}

// Each level is an array of one item with no named part, and the innermost item is null. The bytes
// are well formed, so depth is the sole reason to refuse them.
Bytes deepArrays(int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
    b.push_back(0x01);
    return b;
}

// The huge cases announce up to 2^28 - 1 items with next to no bytes behind them, so a count has
// to be checked against the input before it is believed. The cyclic array refers to entry 0, which
// is itself and still being read. The out-of-range references name entries in tables that have
// none yet.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Amf3CorruptTest,
    ::testing::Values(CorruptCase{"empty", {}}, CorruptCase{"markerOnly", {0x06}}, CorruptCase{"shortText", {0x06, 0x07, 'a'}},
                      CorruptCase{"unknownMarker", {0x12}}, CorruptCase{"highMarker", {0xFF}},
                      CorruptCase{"hugeArray", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
                      CorruptCase{"hugeBytes", {0x0C, 0xFF, 0xFF, 0xFF, 0xFF}},
                      CorruptCase{"hugeVector", {0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
                      CorruptCase{"hugeSealedCount", {0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}},
                      CorruptCase{"externalizable", {0x0A, 0x07, 0x03, 'C'}},
                      CorruptCase{"objectReferenceOutOfRange", {0x0A, 0x00}},
                      CorruptCase{"traitsReferenceOutOfRange", {0x0A, 0x05}},
                      CorruptCase{"stringReferenceOutOfRange", {0x06, 0x02}},
                      CorruptCase{"cyclicArray", {0x09, 0x03, 0x01, 0x09, 0x00}},
                      CorruptCase{"truncatedDouble", {0x05, 0x00, 0x00}},
                      CorruptCase{"truncatedU29", {0x04, 0x80, 0x80}},
                      CorruptCase{"unterminatedObject", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}},
                      CorruptCase{"tooDeep", deepArrays(5000)}),
    test::CaseName());

TEST(Amf3Test, RandomAndMangledBytesNeverCrashTheDecoder) {
    // The fixed seed gives the same inputs on every run with the same library, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 48);
    Bytes good = Amf3::encode(Value::record({{"level1_completed", Value(true)},
                                             {"list", Value::list({Value("a"), Value(3.5), Value(Bytes{1, 2, 3})})}}));
    int decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        Bytes b;
        if (i % 2) {
            b = good;
            for (int k = 0; k < 3; ++k) b[static_cast<std::size_t>(byte(rng)) % b.size()] = static_cast<std::uint8_t>(byte(rng));
            // The new length lies between 0 and the full size, so some mangled inputs are also cut
            // short and others keep their length.
            b.resize(static_cast<std::size_t>(byte(rng)) % (b.size() + 1));
        } else {
            b.resize(static_cast<std::size_t>(len(rng)));
            for (auto& x : b) x = static_cast<std::uint8_t>(byte(rng));
        }
        // Nothing but StoreError is caught. Any other exception leaves the loop and fails the
        // test.
        try {
            Amf3::decode(b);
            ++decoded;
        } catch (const eng::StoreError&) {
        }
    }
    EXPECT_GT(decoded, 0);
}

TEST(Amf3Test, WhatCannotBeSerialisedIsAStoreError) {
    EXPECT_THROW(Amf3::encode(Value(eng::Callback([](const eng::ValueList&) { return Value(); }))), eng::StoreError);
    // An empty name marks the end of a record's fields in the bytes, so a field of that name could
    // not be read back.
    EXPECT_THROW(Amf3::encode(Value::record({{"", Value(1)}})), eng::StoreError);
    Value loop(eng::ValueList{});
    loop.listPtr()->push_back(loop);
    EXPECT_THROW(Amf3::encode(loop), eng::StoreError);
    loop.listPtr()->clear();  // break the cycle so the list can be freed
}

// A record shared by every level of a chain, built in memory: fields "a" and "b" are one value.
Value sharedChain(int levels) {
    Value v = Value::record({});
    // Each step adds one record that holds the previous one twice, so memory grows by one record a
    // level while the expanded size doubles.
    for (int k = 0; k < levels; ++k) v = Value::record({{"a", v}, {"b", v}});
    return v;
}

TEST(Amf3Test, ASharedValueIsWrittenOnceAndStaysSharedWhenReadBack) {
    Value chain = sharedChain(16);  // 65536 records once expanded
    Bytes bytes = Amf3::encode(chain);
    EXPECT_LT(bytes.size(), 200u);
    Value back = Amf3::decode(bytes);
    EXPECT_EQ(back, chain);
    EXPECT_EQ(back["a"].identity(), back["b"].identity());
    EXPECT_NE(back["a"].identity(), nullptr);
    // Equal values that are not the same one are written twice.
    Value twins = Value::record({{"a", Value::list({Value(1)})}, {"b", Value::list({Value(1)})}});
    Value twinsBack = Amf3::decode(Amf3::encode(twins));
    EXPECT_NE(twinsBack["a"].identity(), twinsBack["b"].identity());
}

TEST(Amf3Test, AValueThatExpandsPastTheBudgetIsRefusedBothWays) {
    // 2^24 records behind a few hundred bytes: refused while reading, long before any expansion.
    Bytes hostile = test::doublingChain(24);
    ASSERT_LT(hostile.size(), 450u);
    EXPECT_THROW(Amf3::decode(hostile), eng::StoreError);
    // The same shape a little smaller than the budget reads.
    EXPECT_EQ(Amf3::decode(test::doublingChain(12)), sharedChain(12));
    // What could not be read back is never written.
    EXPECT_THROW(Amf3::encode(sharedChain(24)), eng::StoreError);
    // Texts count by their length: one long text referred to many times is as large as its copies.
    std::string longText(1 << 16, 'x');
    // 512 x 65536 is 2^25 characters once expanded and is refused; the 64 below make 2^22 and
    // pass, although the text itself is written once in both.
    eng::ValueList many(512, Value(longText));
    EXPECT_THROW(Amf3::encode(Value(many)), eng::StoreError);
    eng::ValueList fewer(64, Value(longText));
    EXPECT_EQ(Amf3::decode(Amf3::encode(Value(fewer))).asList().size(), 64u);
}

}  // namespace
