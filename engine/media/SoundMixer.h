#pragma once
#include <string>
#include <vector>

#include "engine/media/Sound.h"

namespace eng {

// The audio device facade: SDL2_mixer with at least 32 voices, or the null backend (tests and
// machines without audio) that plays silently but records what was played.
class SoundMixer {
public:
    static SoundMixer& instance();

    bool openDevice();  // false: stays on the null backend
    void closeDevice();
    bool hasDevice() const;
    void useNullBackend();

    // Stops every playing channel, music included.
    void stopAll();
    // Master volume of everything.
    void setMasterVolume(double v);
    double masterVolume() const;

    // What the null backend (and the real one) started, in order: sound names.
    const std::vector<std::string>& playLog() const;
    void clearPlayLog();
    std::vector<SoundChannelPtr> activeChannels() const;

    // Called once per loop turn by the app: delivers completion of finished channels.
    void pump();
};

}  // namespace eng
