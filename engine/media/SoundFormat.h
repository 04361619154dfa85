#pragma once
#include <cstddef>

namespace eng {

// What a sound file holds, read from its headers without decoding: enough to refuse a file that
// is not a sound and to time silent playback when there is no audio device.
struct SoundFormat {
    enum class Kind { None, Wav, OggVorbis, OggOpus };

    Kind kind = Kind::None;
    double lengthMs = 0;

    bool valid() const { return kind != Kind::None; }
    static SoundFormat probe(const unsigned char* data, std::size_t size);
};

}  // namespace eng
