/*
 * Fills the sound-effect manager from the running module, so a ClassSpace must be current when
 * initMusics() is called.
 */
#include "minigames/MusicTable.h"

#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"

namespace tc {

void MusicTable::initMusics() {
    auto space = eng::ClassSpace::current();
    auto& effects = eng::SoundEffectManager::instance();
    for (const auto& id : _ids) effects.registerSound(id, space->sound(id));
}

}  // namespace tc
