#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/media/Sound.h"

namespace eng {

// Sound effects by string id: register replaces, play overlaps, playLooped loops, stopAll stops
// only the channels this manager started.
class SoundEffectManager {
public:
    static SoundEffectManager& instance();

    void registerSound(const std::string& id, SoundPtr sound);
    bool has(const std::string& id) const;
    SoundChannelPtr play(const std::string& id, double volume = 1);
    SoundChannelPtr playLooped(const std::string& id, double volume = 1);
    void stop(const std::string& id);
    void stopAll();
    void clear();  // forget every registration (tests)

private:
    std::map<std::string, SoundPtr> _sounds;
    std::vector<std::pair<std::string, std::weak_ptr<SoundChannel>>> _channels;
};

}  // namespace eng
