/*
 * Builds the shared sounds on first request and hands out the stored object afterwards. Effects
 * and clicks have a map each but share one build routine, while the snapshot has a single slot. A
 * GameError while building is caught here, so callers see null instead of an exception.
 */
#include "SoundAssets.h"

#include <string>

#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"

namespace tc {

eng::SoundPtr SoundAssets::snapshotSound() {
    if (!_snapshot) {
        try {
            _snapshot = eng::ClassSpace::main()->sound("SnapshotSound_C");
        } catch (const eng::GameError&) {
            // A sound that cannot be built leaves the photo button silent.
        }
    }
    return _snapshot;
}

// For "ClickSound" and 7 the name is "ClickSound7_C"; if the pack lacks it, "ClickSound1_C" is
// taken and stored under 7. A failed build stores nothing, so the next request tries again.
eng::SoundPtr SoundAssets::build(std::map<std::uint32_t, eng::SoundPtr>& cache, std::uint32_t n, const char* family) {
    auto found = cache.find(n);
    if (found != cache.end() && found->second) return found->second;
    try {
        auto space = eng::ClassSpace::main();
        std::string name = std::string(family) + std::to_string(n) + "_C";
        if (!space->hasSound(name)) name = std::string(family) + "1_C";
        if (auto sound = space->sound(name)) cache[n] = sound;
    } catch (const eng::GameError&) {
        // Callers test for none: a button without its sound still works.
    }
    found = cache.find(n);
    return found == cache.end() ? nullptr : found->second;
}

eng::SoundPtr SoundAssets::getEffectSound(std::uint32_t number) {
    // Zero is replaced before the lookup, so 0 and the default number share one cache entry.
    return build(_effectSounds, number == 0 ? DEFAULT_EFFECT_SOUND : number, "EffectSound");
}

eng::SoundPtr SoundAssets::getClickSound(std::uint32_t number) {
    return build(_clickSounds, number == 0 ? DEFAULT_CLICK_SOUND : number, "ClickSound");
}

void SoundAssets::resetForTests() {
    _effectSounds.clear();
    _clickSounds.clear();
    _snapshot.reset();
    DEFAULT_EFFECT_SOUND = 1;
    DEFAULT_CLICK_SOUND = 1;
}

}  // namespace tc
