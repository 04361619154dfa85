/*
 * Turns a tone number into its sound: tones 1 to 7 map to table entries 0 to 6.
 */
#include "minigames/XY004/XY004Musics.h"

#include "engine/media/SoundEffectManager.h"

namespace tc {

void XY004Musics::playNote(int tone) {
    static constexpr const char* NOTES[] = {FX_NOTE_1, FX_NOTE_2, FX_NOTE_3, FX_NOTE_4, FX_NOTE_5, FX_NOTE_6, FX_NOTE_7};
    if (tone < 1 || tone > 7) return;
    eng::SoundEffectManager::instance().play(NOTES[tone - 1]);
}

}  // namespace tc
