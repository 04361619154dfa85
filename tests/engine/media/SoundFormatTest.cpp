/*
 * Checks the probe that reads the kind and length of a sound from its bytes. Good cases come from
 * files of the main pack, while several bad ones are a good file with one spot changed or its end
 * cut off, so that a refusal points to one cause. The WAV cases index straight into the 44-byte
 * header that makeWav writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/media/SoundFormat.h"

using eng::SoundFormat;

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

SoundFormat probe(const std::vector<unsigned char>& b) { return SoundFormat::probe(b.data(), b.size()); }

}  // namespace

TEST(SoundFormat, ReadsKindAndLengthOfTheGeneratedSounds) {
    struct Case {
        const char* file;
        SoundFormat::Kind kind;
        double ms;
    };
    const Case cases[] = {
        {"click1.wav", SoundFormat::Kind::Wav, 50},      {"effect2.wav", SoundFormat::Kind::Wav, 1200},
        {"photo.wav", SoundFormat::Kind::Wav, 140},      {"music_main.ogg", SoundFormat::Kind::OggVorbis, 9600},
        {"welldone.ogg", SoundFormat::Kind::OggVorbis, 2563},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SoundFormat f = probe(test::readBytes(test::mainSoundPath(c.file)));
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_NEAR(f.lengthMs, c.ms, 1.0);
    }
}

TEST(SoundFormat, RefusesWhatIsNotAPlayableSound) {
    auto wav = test::makeWav(100);
    auto ogg = test::readBytes(test::mainSoundPath("welldone.ogg"));
    auto riffNotWave = wav;
    // Byte 8 starts the form tag, after "RIFF" and its 4-byte size, so WAVE becomes AAVE.
    riffNotWave[8] = 'A';
    // 36 bytes stop right before the "data" tag: 12 of RIFF header and 24 of the fmt chunk.
    auto noData = std::vector<unsigned char>(wav.begin(), wav.begin() + 36);
    auto zeroChannels = wav;
    // Offset 22 is the low byte of the channel count; the high byte is 0 already, so mono turns
    // into 0 channels.
    zeroChannels[22] = 0;
    auto compressedWav = wav;
    compressedWav[20] = 0x55;  // MP3 in a WAV: not ours
    auto oggHeadersOnly = std::vector<unsigned char>(ogg.begin(), ogg.begin() + 58);
    auto oggNotVorbis = ogg;
    // A first page with one segment has a 28-byte header, then the packet type byte, so the word
    // "vorbis" starts at 29.
    oggNotVorbis[29] = 'X';
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", bytesOf("this is not a sound at all, only words")},
        {"RIFF but not WAVE", riffNotWave},
        {"WAV without samples", noData},
        {"WAV with no channels", zeroChannels},
        {"WAV of an unknown coding", compressedWav},
        {"OGG cut after its first page", oggHeadersOnly},
        {"OGG of another codec", oggNotVorbis},
        {"PNG", bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(probe(c.bytes).valid());
    }
    EXPECT_FALSE(SoundFormat::probe(nullptr, 100).valid());
}

TEST(SoundFormat, AWavCutShortPlaysWhatItHas) {
    auto wav = test::makeWav(1000);
    // 8000 bytes are 4000 mono frames of 16 bits, 500 ms at 8 kHz, though the header still
    // announces 16000 bytes.
    wav.resize(44 + 8000);  // half the samples
    SoundFormat f = probe(wav);
    ASSERT_TRUE(f.valid());
    EXPECT_NEAR(f.lengthMs, 500, 0.5);
}
