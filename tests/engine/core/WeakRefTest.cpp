#include "engine/core/WeakRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Object.h"

namespace {

struct Owner : eng::Object {
    int calls = 0;
};

TEST(WeakRef, ReachesTheObjectUntilItIsGoneOwnedOrNot) {
    eng::WeakRef<Owner> none;
    EXPECT_EQ(none.get(), nullptr);

    auto shared = std::make_shared<Owner>();
    eng::WeakRef<Owner> toShared(shared.get());
    EXPECT_EQ(toShared.get(), shared.get());
    toShared->calls++;
    EXPECT_EQ(shared->calls, 1);
    shared.reset();
    EXPECT_FALSE(toShared);
    EXPECT_EQ(toShared.get(), nullptr);

    // An object no shared_ptr owns (a member, or one still being made) is reached as well.
    std::optional<Owner> plain(std::in_place);
    eng::WeakRef<Owner> toPlain(&*plain);
    EXPECT_TRUE(toPlain);
    plain.reset();
    EXPECT_EQ(toPlain.get(), nullptr);
}

}  // namespace
