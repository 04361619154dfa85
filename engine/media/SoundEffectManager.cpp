/*
 * Maps ids to sounds and remembers which channels it started for each id, so they can be stopped
 * by id or all together. play() and playLooped() both go through start(), which also clears out
 * finished channels. Channels are held weakly, so this list doesn't keep one alive.
 */
#include "engine/media/SoundEffectManager.h"

#include <algorithm>

namespace eng {

SoundEffectManager& SoundEffectManager::instance() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static SoundEffectManager* manager = new SoundEffectManager();
    return *manager;
}

void SoundEffectManager::registerSound(const std::string& id, SoundPtr sound) {
    if (!sound) {
        _sounds.erase(id);
        return;
    }
    _sounds[id] = std::move(sound);
}

bool SoundEffectManager::has(const std::string& id) const { return _sounds.count(id) != 0; }

SoundPtr SoundEffectManager::sound(const std::string& id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? nullptr : it->second;
}

SoundChannelPtr SoundEffectManager::start(const std::string& id, int loops, double volume) {
    std::erase_if(_channels, [](const auto& entry) {
        auto ch = entry.second.lock();
        return !ch || !ch->playing();
    });
    auto it = _sounds.find(id);
    if (it == _sounds.end()) return nullptr;
    SoundChannelPtr ch = it->second->play(0, loops, volume);
    // A channel can come back already stopped, for instance from a cancelled scope; it is returned
    // but not tracked.
    if (ch && ch->playing()) _channels.emplace_back(id, ch);
    return ch;
}

SoundChannelPtr SoundEffectManager::play(const std::string& id, double volume) { return start(id, 0, volume); }

SoundChannelPtr SoundEffectManager::playLooped(const std::string& id, double volume) { return start(id, -1, volume); }

void SoundEffectManager::stop(const std::string& id) {
    // The list is settled before the first stop(), so code reached from a stop can't upset the
    // loop over _channels.
    std::vector<SoundChannelPtr> doomed;
    std::erase_if(_channels, [&](const auto& entry) {
        if (entry.first != id) return false;
        if (auto ch = entry.second.lock()) doomed.push_back(ch);
        return true;
    });
    for (auto& ch : doomed) ch->stop();
}

void SoundEffectManager::stopAll() {
    auto list = std::move(_channels);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    _channels.clear();
    for (auto& entry : list)
        if (auto ch = entry.second.lock()) ch->stop();
}

void SoundEffectManager::clear() {
    stopAll();
    _sounds.clear();
}

}  // namespace eng
