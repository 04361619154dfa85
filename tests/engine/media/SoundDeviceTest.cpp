#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "SoundTestSupport.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// The real SDL_mixer backend, on the dummy audio driver unless the environment names another.
// Where no audio device opens at all, the same calls fall back to the null backend, and the
// checks that need a device say so and pass.
struct DeviceTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        opened = mixer().openDevice();
    }
    void TearDown() override { mixer().useNullBackend(); }
    static SoundMixer& mixer() { return SoundMixer::instance(); }

    // Runs loop turns until the condition holds, on the real clock the audio thread follows.
    template <class F>
    bool waitFor(F condition, int maxMs = 5000) {
        for (int waited = 0; waited < maxMs; waited += 5) {
            mixer().pump();
            if (condition()) return true;
            SDL_Delay(5);
        }
        return false;
    }

    test::SoundWorld world;
    bool opened = false;
};

}  // namespace

TEST_F(DeviceTest, LoadsAndPlaysTheGeneratedSounds) {
    EXPECT_EQ(mixer().hasDevice(), opened);
    for (const char* file : {"click1.wav", "photo.wav", "welldone.ogg", "music_main.ogg"}) {
        SCOPED_TRACE(file);
        auto s = Sound::fromFile(test::mainSoundPath(file));
        ASSERT_TRUE(s);
        auto ch = s->play(0, 0, 0.2);
        ASSERT_TRUE(ch);
        EXPECT_TRUE(ch->playing());
        ch->setVolume(0.1);
        ch->stop();
        EXPECT_FALSE(ch->playing());
    }
    auto garbage = test::readBytes(test::mainSoundPath("README.md"));
    EXPECT_EQ(Sound::fromMemory("readme", garbage), nullptr);
    auto cut = test::readBytes(test::mainSoundPath("welldone.ogg"));
    cut.resize(40);
    EXPECT_EQ(Sound::fromMemory("cut", cut), nullptr);
}

TEST_F(DeviceTest, AFinishedVoiceSendsCompletionOnTheMainThread) {
    if (!opened) GTEST_SKIP() << "no audio device";
    auto click = Sound::fromFile(test::mainSoundPath("click1.wav"));
    ASSERT_TRUE(click);
    auto a = click->play();
    auto b = click->play(0, 1);
    auto looped = click->play(0, -1);
    ASSERT_TRUE(a && b && looped);
    test::CompletionCounter aDone(a), bDone(b), loopDone(looped);
    EXPECT_TRUE(waitFor([&] { return aDone.count == 1 && bDone.count == 1; }));
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(looped->playing());
    // Voices freed by the finished plays are taken again; the new plays are not mistaken for them.
    auto c = click->play(0, 3);
    test::CompletionCounter cDone(c);
    EXPECT_TRUE(waitFor([&] { return cDone.count == 1; }));
    EXPECT_EQ(aDone.count, 1);
    EXPECT_EQ(loopDone.count, 0);
    mixer().stopAll();
    EXPECT_FALSE(looped->playing());
}

TEST_F(DeviceTest, ASoundLoadedWithoutADeviceDecodesWhenOneOpens) {
    mixer().useNullBackend();
    auto s = Sound::fromFile(test::mainSoundPath("effect3.wav"));
    ASSERT_TRUE(s);
    if (!mixer().openDevice()) GTEST_SKIP() << "no audio device";
    auto ch = s->play();
    ASSERT_TRUE(ch);
    test::CompletionCounter done(ch);
    EXPECT_TRUE(waitFor([&] { return done.count == 1; }));
    // Closing the device frees the decoded samples; the sound still plays, silently, on the clock.
    mixer().useNullBackend();
    auto silent = s->play();
    test::CompletionCounter silentDone(silent);
    world.advance(s->length());
    EXPECT_EQ(silentDone.count, 1);
}

namespace {

// The Ogg page checksum: CRC-32 with the polynomial 0x04C11DB7, unreflected, over the page
// with its own checksum field zeroed.
std::uint32_t oggCrc(const unsigned char* d, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= std::uint32_t(d[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// An Ogg file whose last page claims a granule position far beyond its real samples: its
// length reads as more than 2^32 samples of the device.
std::vector<unsigned char> oggClaimingHours(std::vector<unsigned char> ogg) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos + 27 <= ogg.size(); ++pos)
        if (std::memcmp(ogg.data() + pos, "OggS", 4) == 0) last = pos;
    std::uint64_t granule = std::uint64_t(1) << 40;
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<unsigned char>(granule >> (8 * i));
    std::size_t length = 27 + ogg[last + 26];
    for (int i = 0; i < ogg[last + 26]; ++i) length += ogg[last + 27 + i];
    for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = 0;
    std::uint32_t crc = oggCrc(ogg.data() + last, length);
    for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return ogg;
}

}  // namespace

TEST_F(DeviceTest, AStartPastTwoToThe32SamplesPlaysSilentlyOnTheClock) {
    if (!opened) GTEST_SKIP() << "no audio device";
    auto s = Sound::fromMemory("long", oggClaimingHours(test::readBytes(test::mainSoundPath("welldone.ogg"))));
    ASSERT_TRUE(s);
    const double start = 1e8;  // past 2^32 samples at any usual device rate
    ASSERT_GT(s->length(), start);
    auto ch = s->play(start);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    ch->stop();
    EXPECT_FALSE(ch->playing());
}

namespace {

// A play asked for while the mixer had no device yet, and how far the clock went before one opened.
struct EarlyPlay : test::NamedCase {
    int loops;
    double clockBeforeOpenMs;  // of a 300 ms sound
    bool heard;                // taken over by the device
    int completions;           // by the end
};

const EarlyPlay EARLY_PLAYS[] = {
    {{"asked for just before"}, 0, 0, true, 1},
    {{"half played"}, 0, 150, true, 1},
    {{"already over on the clock"}, 0, 400, false, 1},
    {{"second repeat under way"}, 1, 400, true, 1},
    {{"repeats still due after the rest"}, 2, 100, true, 1},
    {{"looping forever mid sound"}, -1, 100, true, 0},
};

class EarlyPlayTest : public DeviceTest, public ::testing::WithParamInterface<EarlyPlay> {};

}  // namespace

TEST_P(EarlyPlayTest, IsHeardFromWhereTheClockHasItOnceTheDeviceOpens) {
    const EarlyPlay& c = GetParam();
    mixer().useNullBackend();
    auto s = test::makeSound("early", 300);
    ASSERT_TRUE(s);
    auto ch = s->play(0, c.loops, 0.2);
    ASSERT_TRUE(ch);
    test::CompletionCounter done(ch);
    EXPECT_FALSE(ch->audible());
    world.advance(c.clockBeforeOpenMs);
    if (!mixer().openDevice()) GTEST_SKIP() << "no audio device";
    EXPECT_EQ(ch->audible(), c.heard);
    EXPECT_EQ(ch->playing(), c.heard);
    // Past the rest of the sound and into its next repeat, if one is due, on the audio thread's time.
    waitFor([] { return false; }, 450);
    if (c.completions == 0) {
        EXPECT_TRUE(ch->playing());
        EXPECT_TRUE(ch->audible()) << "the repeats after the rest of the sound are heard too";
        ch->stop();
    } else {
        EXPECT_TRUE(waitFor([&] { return done.count == c.completions; }));
        EXPECT_FALSE(ch->playing());
    }
    EXPECT_EQ(done.count, c.completions);
    // The clock's own end of the silent play is gone with it: nothing more arrives.
    world.advance(2000);
    EXPECT_EQ(done.count, c.completions);
}

INSTANTIATE_TEST_SUITE_P(BeforeTheDevice, EarlyPlayTest, ::testing::ValuesIn(EARLY_PLAYS), test::CaseName{});
