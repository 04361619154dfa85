/*
 * Checks that four mini-game sound tables are singletons and hand out their sound ids in a fixed
 * order. One template runs the same instance checks on each table class, and a second test
 * compares the full id lists. No fixture or stage is needed, since the tables are reached through
 * their static instance().
 */
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "minigames/XY001/XY001Musics.h"
#include "minigames/XY001/XY001Musics__quib_67.h"
#include "minigames/XY002/XY002Musics.h"
#include "minigames/XY004/XY004Musics.h"

namespace test {
namespace {

template <class T>
void expectOneInstance() {
    // instance() is called first so that the table already exists when a second one is tried.
    T& first = T::instance();
    EXPECT_EQ(&T::instance(), &first);
    try {
        T second;
        ADD_FAILURE() << "a second table was made";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "Please use the static instance property.");
    }
    // The refused construction must leave the first table in place.
    EXPECT_EQ(&T::instance(), &first);
}

TEST(MiniGameMusics, EachTableIsMadeOnceByItsInstance) {
    expectOneInstance<tc::XY001Musics>();
    expectOneInstance<tc::XY001Musics__quib_67>();
    expectOneInstance<tc::XY002Musics>();
    expectOneInstance<tc::XY004Musics>();
}

TEST(MiniGameMusics, EachTableRegistersItsSoundsInItsOrder) {
    using V = std::vector<std::string>;
    // Comparing vectors checks count and order as well as names; the parentheses keep the macro
    // from splitting the braced list at its commas.
    EXPECT_EQ(tc::XY001Musics::instance().ids(),
              (V{"XY001_sound_ao", "XY001_sound_peng", "XY001_sound_bi", "XY001_sound_readygo", "XY001_sound_leftRight_bg"}));
    EXPECT_EQ(tc::XY001Musics__quib_67::instance().ids(),
              (V{"XY001_sound_ao__quib_68", "XY001_sound_peng__quib_71", "XY001_sound_bi__quib_69",
                 "XY001_sound_readygo__quib_72", "XY001_sound_leftRight_bg__quib_70"}));
    EXPECT_EQ(tc::XY002Musics::instance().ids(),
              (V{"XY002_sound_SortBook_bg", "XY002_sound_ao", "XY002_sound_peng", "XY002_sound_bi", "XY002_sound_readygo",
                 "XY002_sound_YES_fx", "XY002_sound_UP_fx", "XY002_downbookl_fx"}));
    EXPECT_EQ(tc::XY004Musics::instance().ids(),
              (V{"XY004_sound_ao", "XY004_sound_peng", "XY004_sound_bi", "XY004_sound_YES", "XY004_sound_readygo",
                 "XY004_sound_1", "XY004_sound_2", "XY004_sound_3", "XY004_sound_4", "XY004_sound_5", "XY004_sound_6",
                 "XY004_sound_7"}));
}

}  // namespace
}  // namespace test
