/*
 * Shared tools of the sound tests: asset reading, WAVs made in memory, a silent world and a
 * completion counter. A timing test builds a SoundWorld, makes a sound of known length, plays it,
 * hangs a counter on the channel and advances the clock.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/SoundEffectManager.h"
#include "engine/media/SoundMixer.h"
#include "support/TestWorld.h"

namespace test {

inline std::string mainSoundPath(const std::string& file) { return std::string(TC_SOURCE_DIR) + "/assets/main/sounds/" + file; }

inline std::vector<unsigned char> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector and no error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mono 16-bit PCM WAV of the given length at 8 kHz, made in memory so timing tests know its length.
inline std::vector<unsigned char> makeWav(double ms) {
    // One millisecond is 8 frames of 2 bytes, so 100 ms makes 800 frames and 1600 bytes; a part of
    // a frame is dropped.
    const unsigned rate = 8000, frames = unsigned(ms * rate / 1000), data = frames * 2;
    std::vector<unsigned char> b;
    auto u32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](unsigned v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    // A square wave of 40 frames per period, 200 Hz at 8 kHz; 0xF000 read as signed 16 bits is
    // -4096, the mirror of 0x1000.
    for (unsigned i = 0; i < frames; ++i) u16((i % 40) < 20 ? 0x1000 : 0xF000);
    return b;
}

inline eng::SoundPtr makeSound(const std::string& name, double ms) { return eng::Sound::fromMemory(name, makeWav(ms)); }

// A fresh world on the null backend: a manual clock, no channels, an empty play log.
class SoundWorld : public TestWorld {
public:
    SoundWorld() {
        eng::SoundMixer::instance().useNullBackend();
        eng::SoundMixer::instance().reset();
        eng::SoundEffectManager::instance().clear();
    }
    ~SoundWorld() {
        eng::SoundEffectManager::instance().clear();
        eng::SoundMixer::instance().reset();
    }
    eng::SoundMixer& mixer() { return eng::SoundMixer::instance(); }
    const std::vector<std::string>& log() { return mixer().playLog(); }
};

// Counts "soundComplete" of one channel.
struct CompletionCounter {
    explicit CompletionCounter(const eng::SoundChannelPtr& ch) {
        // The listener keeps this object's address, so the counter must stay in place and alive
        // while the channel can still send events.
        ch->addEventListener(eng::Event::SOUND_COMPLETE, eng::anonymous([this](eng::Event&) { ++count; }));
    }
    int count = 0;
};

}  // namespace test
