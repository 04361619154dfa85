/*
 * Turns a sound file or a byte buffer into a Sound and leaves playing to the SoundMixer. fromFile
 * checks and reads the file and ends in fromMemory, which probes the headers and keeps the bytes
 * for decoding.
 */
#include "engine/media/Sound.h"

#include <filesystem>
#include <system_error>

#include "engine/core/ReadFile.h"
#include "engine/media/SoundData.h"
#include "engine/media/SoundMixer.h"

namespace eng {

namespace {
// Far beyond any sound of ours; refuses to read a stray huge file into memory.
constexpr std::uintmax_t MAX_SOUND_FILE = 64u * 1024 * 1024;
}  // namespace

Sound::~Sound() = default;

SoundPtr Sound::fromFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    // The error_code overloads make a missing or unreadable path return null instead of throwing.
    if (!std::filesystem::is_regular_file(p, ec)) return nullptr;
    auto size = std::filesystem::file_size(p, ec);
    if (ec || size > MAX_SOUND_FILE) return nullptr;
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) return nullptr;
    return fromMemory(p.stem().string(), bytes);
}

SoundPtr Sound::fromMemory(const std::string& name, const std::vector<unsigned char>& bytes) {
    SoundFormat format = SoundFormat::probe(bytes.data(), bytes.size());
    if (!format.valid()) return nullptr;
    auto data = std::make_shared<Impl>();
    data->bytes = bytes;
    data->format = format;
    SoundMixer& mixer = SoundMixer::instance();
    // With a device open, data its decoder refuses gives null here. Without one, decoding waits
    // for a later play, and a refusal then means silent playback.
    if (mixer.hasDevice() && !mixer.decode(data)) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->_name = name;
    sound->_lengthMs = format.lengthMs;
    sound->_impl = std::move(data);
    return sound;
}

SoundChannelPtr Sound::play(double startMs, int loops, double volume) {
    return SoundMixer::instance().start(*this, startMs, loops, volume);
}

}  // namespace eng
