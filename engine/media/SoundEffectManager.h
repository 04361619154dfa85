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

    // A null sound takes the id out. Channels of a replaced sound still count as the id's.
    void registerSound(const std::string& id, SoundPtr sound);
    bool has(const std::string& id) const;
    SoundPtr sound(const std::string& id) const;  // null when not registered
    // Null for an unknown id (or when no channel is free).
    SoundChannelPtr play(const std::string& id, double volume = 1);
    SoundChannelPtr playLooped(const std::string& id, double volume = 1);
    void stop(const std::string& id);
    void stopAll();
    void clear();  // stops this manager's channels and forgets every registration (tests)

private:
    SoundChannelPtr start(const std::string& id, int loops, double volume);

    std::map<std::string, SoundPtr> _sounds;
    std::vector<std::pair<std::string, std::weak_ptr<SoundChannel>>> _channels;
};

}  // namespace eng
