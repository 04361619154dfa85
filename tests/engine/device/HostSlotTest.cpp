/*
 * Checks the named store that passes values from a host to the game: a callback that is set can be
 * fetched and called, and a name that is unset or removed reads as None. The slots are static,
 * hence the clear at the start.
 */
#include "engine/device/HostSlot.h"

#include <gtest/gtest.h>

namespace {

TEST(HostSlotTest, AHostFillsTheSlotByNameAndTheGameReadsItAtAnyTime) {
    eng::HostSlot::clear();
    EXPECT_TRUE(eng::HostSlot::get("__gob_rix_api__").isNone());
    eng::Value fn(eng::Callback([](const eng::ValueList& args) { return eng::Value(args.at(0).asText() + "!"); }));
    eng::HostSlot::set("__gob_rix_api__", fn);
    eng::Value found = eng::HostSlot::get("__gob_rix_api__");
    ASSERT_TRUE(found.isCallback());
    EXPECT_EQ(found.call({eng::Value("PLOVANTI_X"), eng::Value()}), eng::Value("PLOVANTI_X!"));
    EXPECT_TRUE(eng::HostSlot::get("other").isNone());
    eng::HostSlot::remove("__gob_rix_api__");
    EXPECT_TRUE(eng::HostSlot::get("__gob_rix_api__").isNone());
}

}  // namespace
