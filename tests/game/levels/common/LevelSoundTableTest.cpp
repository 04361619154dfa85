/*
 * Checks how the levels' sound tables draw praise sounds, refuse a second object and drop ids that
 * have no sound. standIn() registers a short sound under each id of a table, a draw plays one
 * through the mixer, and played() reads the ids back from the mixer's log. The sound manager, the
 * mixer, the random generator and the tables are shared by the whole process, so the fixture
 * empties the first two before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/ZL06/ZL004Musics.h"
#include "levels/ZL02/ZL031_heart_4_Musics.h"
#include "levels/ZL05/ZL032_ears_Musics.h"
#include "engine/media/SoundTestSupport.h"

namespace {

using tc::LevelSoundTable;

class LevelSoundTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        eng::SoundEffectManager::instance().clear();
    }
    void TearDown() override {
        eng::SoundEffectManager::instance().clear();
        eng::SoundMixer::instance().reset();
    }
    // Every id of the table answers with a sound named after the id.
    static void standIn(const LevelSoundTable& table) {
        // The sound carries the id as its name, which lets the play log be compared directly with
        // ids.
        for (const auto& row : table.rows()) eng::SoundEffectManager::instance().registerSound(row.id, test::makeSound(row.id, 10));
    }
    static std::vector<std::string> played() { return eng::SoundMixer::instance().playLog(); }
};

struct VoiceCase {
    const char* table;
    // The lambdas filling this must spell out their reference return type: a deduced one would
    // drop the reference and return a copy.
    std::function<const LevelSoundTable&()> instance;
    // Hides that the draw is called on the class in some tables and on the instance in
    // LevelMusics_ZL030.
    std::function<void()> draw;
    std::vector<std::string> byK;  // the id drawn for k = 1, 2, ...
};

std::vector<VoiceCase> voiceCases() {
    return {
        {"LevelMusics_Copy030", []() -> const LevelSoundTable& { return tc::LevelMusics_Copy030::instance(); },
         [] { tc::LevelMusics_Copy030::soundVoicePlay(); },
         {"ZL029_enter_guo_fx", "ZL029_sound_drink", "ZL029_child_Great", "ZL029_child_goodjob", "ZL029_child_fantastic"}},
        {"LevelMusics_ZL030", []() -> const LevelSoundTable& { return tc::LevelMusics_ZL030::instance(); },
         [] { tc::LevelMusics_ZL030::instance().soundVoicePlay(); },
         {"ZL030_enter_guo_fx", "ZL030_sound_drink", "ZL030_child_Great", "ZL030_child_goodjob", "ZL030_child_fantastic",
          "ZL030_fx_nice"}},
        {"LevelMusics", []() -> const LevelSoundTable& { return tc::LevelMusics::instance(); }, [] { tc::LevelMusics::soundVoicePlay(); },
         {"ZL013_enter_guo_fx", "ZL013_sound_drink", "ZL013_child_fantastic", "ZL013_child_Great", "ZL013_child_goodjob"}},
        {"ZL004Musics", []() -> const LevelSoundTable& { return tc::ZL004Musics::instance(); }, [] { tc::ZL004Musics::soundVoicePlay(); },
         {"Assets_enter_guo_fx", "Assets_sound_drink"}},
    };
}

TEST_F(LevelSoundTableTest, EveryPraiseDrawPlaysExactlyTheIdOfItsDraw) {
    for (const auto& c : voiceCases()) {
        SCOPED_TRACE(c.table);
        standIn(c.instance());
        std::set<std::string> seen;
        for (std::uint64_t seed = 1; seed <= 120; ++seed) {
            // The generator is seeded twice with the same value: first to see the number the draw
            // will get, then to put it back. This holds only while the draw takes its id from the
            // first number after seeding.
            eng::Random::instance().seed(seed);
            double r = eng::Random::instance().next();
            eng::Random::instance().seed(seed);
            eng::SoundMixer::instance().stopAll();
            // The log must hold this draw alone, since it is compared as a whole below.
            eng::SoundMixer::instance().clearPlayLog();
            c.draw();
            // The range from 0 to 1 is cut into equal parts, one per id: with five ids, r = 0.5
            // gives 2.5, cut down to 2, the third id.
            auto k = static_cast<std::size_t>(r * double(c.byK.size()));
            // An assertion, not an expectation, because front() below needs a log that is not
            // empty.
            ASSERT_EQ(played(), std::vector<std::string>{c.byK[k]}) << "seed " << seed;
            seen.insert(played().front());
        }
        // The seeds are fixed, so this outcome is the same on each run and does not depend on
        // luck.
        EXPECT_EQ(seen.size(), c.byK.size()) << "every id is drawn now and then";
    }
}

TEST_F(LevelSoundTableTest, TheNiceOfZL01AndZL04IsNeverDrawn) {
    standIn(tc::LevelMusics_Copy030::instance());
    standIn(tc::LevelMusics::instance());
    // No seed is set and the log is not cleared between rounds, so the check afterwards covers the
    // draws of both tables together.
    for (int i = 0; i < 200; ++i) {
        eng::SoundMixer::instance().stopAll();
        tc::LevelMusics_Copy030::soundVoicePlay();
        tc::LevelMusics::soundVoicePlay();
    }
    for (const auto& id : played()) {
        EXPECT_NE(id, tc::LevelMusics_Copy030::FX_NICE);
        EXPECT_NE(id, tc::LevelMusics::FX_NICE);
    }
}

TEST_F(LevelSoundTableTest, ASecondTableObjectThrowsAndTheInstanceStays) {
    // The instance must exist before the second object is tried, as it is what makes that
    // construction throw.
    auto& first = tc::ZL031_heart_4_Musics::instance();
    // A try block is used so that the message can be checked along with the type.
    try {
        tc::ZL031_heart_4_Musics second;
        FAIL() << "a second table was made";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "Please use the static instance property.");
    }
    EXPECT_EQ(&tc::ZL031_heart_4_Musics::instance(), &first);
}

TEST_F(LevelSoundTableTest, IdsWhoseSoundTheArtLacksAreTakenOutNotLeftStale) {
    auto& table = tc::ZL032_ears_Musics::instance();
    // Registering the ids first gives initMusics() something to take out; with an empty manager
    // the checks below would prove nothing.
    standIn(table);
    // No module of the ear level is loaded: none of its sound classes can be found.
    EXPECT_NO_THROW(table.initMusics());
    // The second call meets ids that are already gone and must cope with that too.
    EXPECT_NO_THROW(table.initMusics());
    for (const auto& row : table.rows()) EXPECT_FALSE(eng::SoundEffectManager::instance().has(row.id)) << row.id;
    EXPECT_EQ(eng::SoundEffectManager::instance().play(tc::ZL032_ears_Musics::SOUND_WATER), nullptr);
}

}  // namespace
