#pragma once
#include <cstdint>
#include <map>

#include "engine/media/Sound.h"

namespace tc {

// The sounds every module shares, from the main pack. Each is built once per number and the
// same object is handed out afterwards.
class SoundAssets {
public:
    // The numbers that 0 stands for.
    static inline std::uint32_t DEFAULT_EFFECT_SOUND = 1;
    static inline std::uint32_t DEFAULT_CLICK_SOUND = 1;

    static eng::SoundPtr snapshotSound();
    // A number without a recording of its own plays sound 1 of its family; null when even that
    // cannot be built.
    static eng::SoundPtr getEffectSound(std::uint32_t number = 0);
    static eng::SoundPtr getClickSound(std::uint32_t number = 0);

    // Tests only: forget the built sounds and the defaults.
    static void resetForTests();

private:
    static eng::SoundPtr build(std::map<std::uint32_t, eng::SoundPtr>& cache, std::uint32_t n, const char* family);
    static inline std::map<std::uint32_t, eng::SoundPtr> _effectSounds;
    static inline std::map<std::uint32_t, eng::SoundPtr> _clickSounds;
    static inline eng::SoundPtr _snapshot;
};

}  // namespace tc
