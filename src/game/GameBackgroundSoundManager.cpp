/*
 * Keeps two parallel vectors, sounds and their volumes, as one stack, plus the single channel that
 * plays its top. Pushing and popping both go through startSound, which silences what plays before
 * it starts the new top. The two vectors must change together, or a sound would resume at
 * another's volume.
 */
#include "game/GameBackgroundSoundManager.h"

#include <algorithm>

#include "engine/media/SoundMixer.h"
#include "engine/time/Scope.h"

namespace tc {

void GameBackgroundSoundManager::setVolume(double v) {
    _volume = v;
    if (_currentSoundChannel) _currentSoundChannel->setVolume(v);
}

eng::SoundChannelPtr GameBackgroundSoundManager::startSound(const eng::SoundPtr& sound, double volume) {
    // This stops sound effects as well, not just the earlier music.
    eng::SoundMixer::instance().stopAll();
    if (_currentSoundChannel) {
        _currentSoundChannel->stop();
        // Dropped first, so a null sound leaves no stale channel behind and the caller gets null.
        _currentSoundChannel.reset();
    }
    if (sound) {
        // The music belongs to the app, not to the module whose call started it: a level's music
        // restarted by a leaving mini-game must outlive the mini-game.
        eng::ScopeGuard guard(eng::Scope::root());
        _currentSoundChannel = sound->play(0, LOOP_COUNT);
        // The master volume is a ceiling, not a factor: 0.4 under a master of 0.8 plays at 0.4,
        // and under 0 it is silent.
        if (_currentSoundChannel) _currentSoundChannel->setVolume(std::min(volume, _volume));
    }
    return _currentSoundChannel;
}

eng::SoundChannelPtr GameBackgroundSoundManager::pushSound(const eng::SoundPtr& sound, double volume) {
    _sounds.push_back(sound);
    _volumes.push_back(volume);
    return startSound(sound, volume);
}

void GameBackgroundSoundManager::popSound(const eng::SoundPtr& sound) {
    if (_sounds.empty() || _sounds.back() != sound) return;
    if (_currentSoundChannel) {
        _currentSoundChannel->stop();
        _currentSoundChannel.reset();
    }
    _sounds.pop_back();
    _volumes.pop_back();
    if (!_sounds.empty()) startSound(_sounds.back(), _volumes.back());
}

void GameBackgroundSoundManager::removeSound(const eng::SoundPtr& sound) {
    if (_sounds.empty()) return;
    if (_sounds.back() == sound) {
        popSound(sound);
        return;
    }
    // Searches from the top, so with A, B, A, C the removal of A takes index 2 and leaves A, B, C.
    // The test before the decrement ends the unsigned count at 0 without wrapping.
    for (std::size_t i = _sounds.size(); i-- > 0;) {
        if (_sounds[i] != sound) continue;
        _sounds.erase(_sounds.begin() + static_cast<std::ptrdiff_t>(i));
        _volumes.erase(_volumes.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void GameBackgroundSoundManager::resetForTests() {
    if (_currentSoundChannel) _currentSoundChannel->stop();
    _currentSoundChannel.reset();
    _sounds.clear();
    _volumes.clear();
    _volume = 1;
}

}  // namespace tc
