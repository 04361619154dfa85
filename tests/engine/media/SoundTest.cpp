/*
 * Checks how sounds are loaded from files and from memory, and that one sound can play several
 * times at once. The main pack's files must load and stay within limits of size and length, while
 * missing, empty, cut or noisy files must give null. The bad files are written to the system's
 * temporary folder first, so the same path-based loading is tested for good and bad input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SoundTestSupport.h"

using namespace eng;

namespace {

// The main pack's sounds, as the art library names them.
const char* const MAIN_SOUNDS[] = {"click1.wav",  "click2.wav",  "click3.wav",  "click4.wav",
                                   "effect1.wav", "effect2.wav", "effect3.wav", "effect4.wav",
                                   "effect5.wav", "photo.wav",   "welldone.ogg", "music_main.ogg"};

std::string writeTemp(const std::string& name, const std::vector<unsigned char>& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("tinyclinic_sound_" + name);
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before the caller reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

}  // namespace

TEST(Sound, EveryMainPackSoundLoadsAsAShortSound) {
    test::SoundWorld world;
    for (const char* file : MAIN_SOUNDS) {
        SCOPED_TRACE(file);
        auto path = test::mainSoundPath(file);
        EXPECT_LT(std::filesystem::file_size(path), 100u * 1024);
        SoundPtr s = Sound::fromFile(path);
        ASSERT_TRUE(s);
        // The name is the file name without its extension, so click1.wav becomes "click1"; the
        // play log shows sounds under this name.
        EXPECT_EQ(s->name(), std::filesystem::path(file).stem().string());
        EXPECT_GT(s->length(), 20);
        EXPECT_LT(s->length(), 12000);
    }
}

TEST(Sound, MissingOrCorruptFilesGiveNull) {
    test::SoundWorld world;
    auto wav = test::readBytes(test::mainSoundPath("effect1.wav"));
    auto ogg = test::readBytes(test::mainSoundPath("music_main.ogg"));
    std::vector<unsigned char> garbage(4000);
    // A fixed formula gives the same noise on every run. Byte 0 is 13 and byte 1 is 7932 mod 256 =
    // 252, so the data starts with neither "RIFF" nor "OggS".
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 7919 + 13);
    const std::string paths[] = {
        test::mainSoundPath("no_such_sound.wav"),
        std::filesystem::temp_directory_path().string(),  // a folder
        writeTemp("empty.wav", {}),
        writeTemp("garbage.ogg", garbage),
        writeTemp("cut.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 20)),
        writeTemp("cut.ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 40)),
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Sound::fromFile(p), nullptr);
    }
    EXPECT_EQ(Sound::fromMemory("x", garbage), nullptr);
}

TEST(Sound, TheSameSoundPlaysOnOverlappingChannels) {
    test::SoundWorld world;
    auto pop = Sound::fromFile(test::mainSoundPath("effect3.wav"));
    ASSERT_TRUE(pop);
    auto a = pop->play();
    // The second play starts 30 ms into the first, so the sound has to be longer than that for
    // both to be playing.
    world.advance(30);
    auto b = pop->play();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(b->playing());
    EXPECT_EQ(world.log(), (std::vector<std::string>{"effect3", "effect3"}));
}
