/*
 * Registers a level's sounds with the shared effect manager and plays one picked at random.
 */
#include "levels/common/LevelSoundTable.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"

namespace tc {

void LevelSoundTable::initMusics() {
    auto space = eng::ClassSpace::current();
    auto& effects = eng::SoundEffectManager::instance();
    for (const Row& row : _rows) effects.registerSound(row.id, space ? space->sound(row.soundClass) : nullptr);
}

void LevelSoundTable::playOneOf(const std::vector<const char*>& ids) {
    if (ids.empty()) return;
    // With five ids, a random 0.5 gives trunc(2.5) + 1 = 3, so ids[2] plays; the clamp covers a
    // random value of 1.
    auto k = static_cast<std::size_t>(eng::Random::instance().next() * double(ids.size())) + 1;
    if (k > ids.size()) k = ids.size();
    eng::SoundEffectManager::instance().play(ids[k - 1]);
}

}  // namespace tc
