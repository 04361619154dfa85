#pragma once
#include <vector>

#include "engine/media/Sound.h"

namespace tc {

class GameModuleBase;

// The app's background music: a stack of looping sounds of which only the top one plays, under
// a master volume that the mute toggle sets. Nothing of it is saved.
class GameBackgroundSoundManager {
public:
    static constexpr int LOOP_COUNT = 2147483647;

    static double volume() { return _volume; }
    // Applies to the playing music at once, as the volume itself.
    static void setVolume(double v);
    // The channel that plays now, or null.
    static eng::SoundChannelPtr getCurrentBackgroundSound() { return _currentSoundChannel; }

    // Module documents push their music when they come on the stage and pop it when they leave.
    // Pushing stops every sound that plays and starts this one from its beginning.
    static eng::SoundChannelPtr pushSound(const eng::SoundPtr& sound, double volume = 1);
    // Only when the sound is the top of the stack; the one below then starts from its beginning.
    static void popSound(const eng::SoundPtr& sound);
    // Takes the sound's uppermost entry out wherever it stands: from the top as popSound does,
    // from further down without touching the music that plays. For a module that leaves while
    // another module's music covers its own, whose music must not come back after it is gone.
    static void removeSound(const eng::SoundPtr& sound);

    static std::size_t stackSize() { return _sounds.size(); }
    // Tests only: an empty stack, nothing playing, volume 1.
    static void resetForTests();

private:
    static eng::SoundChannelPtr startSound(const eng::SoundPtr& sound, double volume);
    static inline eng::SoundChannelPtr _currentSoundChannel;
    static inline std::vector<eng::SoundPtr> _sounds;
    static inline std::vector<double> _volumes;
    static inline double _volume = 1;
};

}  // namespace tc
