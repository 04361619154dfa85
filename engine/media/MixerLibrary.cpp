/*
 * Binds the SDL_mixer functions at run time and hands out one shared table of them, or null, from
 * a single attempt made by the first get() call.
 */
#include "engine/media/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace eng {

const MixerLibrary* MixerLibrary::get() {
    // The outcome is kept either way, so a failed load is not tried again later.
    static const MixerLibrary* loaded = [] () -> const MixerLibrary* {
        static SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        static MixerLibrary m;
        // The chain stops at the first function that can't be bound and leaves the rest unbound,
        // so the table is handed out only when complete.
        bool ok = lib.bind(m.Init, "Mix_Init") && lib.bind(m.Quit, "Mix_Quit") && lib.bind(m.OpenAudio, "Mix_OpenAudio") &&
                  lib.bind(m.CloseAudio, "Mix_CloseAudio") && lib.bind(m.QuerySpec, "Mix_QuerySpec") &&
                  lib.bind(m.AllocateChannels, "Mix_AllocateChannels") && lib.bind(m.ChannelFinished, "Mix_ChannelFinished") &&
                  lib.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW") && lib.bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                  lib.bind(m.FreeChunk, "Mix_FreeChunk") && lib.bind(m.PlayChannel, "Mix_PlayChannel") &&
                  lib.bind(m.HaltChannel, "Mix_HaltChannel") && lib.bind(m.HaltMusic, "Mix_HaltMusic") &&
                  lib.bind(m.Playing, "Mix_Playing") && lib.bind(m.GetChunk, "Mix_GetChunk") && lib.bind(m.Volume, "Mix_Volume");
        return ok ? &m : nullptr;
    }();
    return loaded;
}

}  // namespace eng
