/*
 * Pins down the rules of Value: reads that answer a default on a type mismatch, records that keep
 * insertion order, equality by content for data and by identity for callbacks, and number text in
 * the JavaScript style. The cases share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Value.h"

using namespace eng;

TEST(Value, HoldsEachKindAndReadsLeniently) {
    EXPECT_TRUE(Value().isNone());
    EXPECT_TRUE(Value(nullptr).isNone());
    EXPECT_TRUE(Value(true).asBool());
    EXPECT_TRUE(Value(7).isInt());
    EXPECT_EQ(Value(7).asNumber(), 7.0);
    EXPECT_EQ(Value(2.75).asInt(), 2);
    EXPECT_EQ(Value("hi").asText(), "hi");
    EXPECT_TRUE(Value(Bytes{1, 2}).isBytes());
    EXPECT_EQ(Value(5u).asInt(), 5);
    EXPECT_EQ(Value(std::size_t{9}).asInt(), 9);
    // The largest unsigned value does not fit a signed integer of the same width, so it is held as
    // a double instead of wrapping to -1.
    EXPECT_TRUE(Value(std::numeric_limits<unsigned long long>::max()).type() == Value::Type::Double);

    // A value of another type answers the default, never throws.
    EXPECT_EQ(Value("3").asNumber(-1), -1);
    EXPECT_EQ(Value(3).asText(), "");
    EXPECT_TRUE(Value(3).asList().empty());
    EXPECT_TRUE(Value(3)["x"].isNone());
    EXPECT_TRUE(Value::list({1}).at(5).isNone());
    // NaN has no integer value, so the default 4 comes back. As a bool it is plainly false, and
    // the default true is not used.
    EXPECT_EQ(Value(std::nan("")).asInt(4), 4);
    EXPECT_FALSE(Value(std::nan("")).asBool(true));
}

TEST(Value, RecordKeepsFieldOrderAndNoneFields) {
    Record r;
    r.set("b", 1);
    r.set("a", Value());
    r.set("b", 2);  // replacing keeps the place
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.fields()[0].first, "b");
    EXPECT_EQ(r.get("b").asInt(), 2);
    // A field set to None still counts as present; has() tells it from one that was never set.
    EXPECT_TRUE(r.has("a"));
    EXPECT_TRUE(r.get("a").isNone());
    EXPECT_FALSE(r.has("c"));
    EXPECT_TRUE(r.remove("b"));
    EXPECT_FALSE(r.remove("b"));
    // With "b" gone the later field moves up to index 0.
    EXPECT_EQ(r.fields()[0].first, "a");
}

TEST(Value, EqualityIsDeepForDataAndByIdentityForCallbacks) {
    Value a = Value::record({{"n", 1}, {"l", Value::list({"x", 2.0})}});
    Value b = Value::record({{"n", 1.0}, {"l", Value::list({"x", 2})}});
    EXPECT_TRUE(a == b);  // ints and doubles of the same number compare equal
    Value c = Value::record({{"l", Value::list({"x", 2})}, {"n", 1}});
    EXPECT_FALSE(a == c);  // field order is part of a record
    Value f(Callback([](const ValueList&) { return Value(1); }));
    Value g = f;
    EXPECT_TRUE(f == g);
    // Two callbacks built from the same code are different values, while the copy g above equals
    // f.
    EXPECT_FALSE(f == Value(Callback([](const ValueList&) { return Value(1); })));
    EXPECT_EQ(f.call().asInt(), 1);
    EXPECT_TRUE(Value(3).call().isNone());
}

TEST(Value, ToTextPrintsNumbersAsScriptsDo) {
    struct Case {
        Value v;
        const char* text;
    };
    // Whole doubles lose their fraction part, 0.1 + 0.2 keeps the 17 digits needed to read back
    // the same double, and lists join with bare commas.
    const Case cases[] = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(-12), "-12"},
        {Value(3.0), "3"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(1234567.5), "1234567.5"},
        {Value(std::nan("")), "NaN"},
        {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Value("a b"), "a b"},
        {Value::list({1, "x", 2.5}), "1,x,2.5"},
        {Value::record({}), "[object Object]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toText(), c.text);
}
