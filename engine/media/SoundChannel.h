#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Tweenable.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/Sound.h"

struct Mix_Chunk;

namespace eng {

class Scope;

// One playing instance; dispatches "soundComplete" when it ends by itself.
class SoundChannel : public EventDispatcher, public Tweenable {
public:
    ~SoundChannel() override;
    double volume() const { return _volume; }
    void setVolume(double v);
    void stop();
    bool playing() const { return _playing; }
    const std::string& soundName() const { return _soundName; }
    int loops() const { return _loops; }
    // Heard through the audio device; false while it plays silently on the clock (no device yet).
    bool audible() const { return _chunk != nullptr; }

    // Its one tweenable property is "volume".
    int tweenProperty(const std::string& name) const override { return name == "volume" ? 0 : -1; }
    double tweenValue(int) const override { return _volume; }
    void setTweenValue(int, double v) override { setVolume(v); }
    std::string describe() const override { return "the channel of sound \"" + _soundName + "\""; }

private:
    friend class Sound;
    friend class SoundMixer;
    std::string _soundName;
    double _volume = 1;
    bool _playing = false;
    int _loops = 0;
    int _voice = -1;  // mixer channel, -1 in the null backend

    std::shared_ptr<Sound::Impl> _data;  // keeps the decoded samples alive while they play
    Mix_Chunk* _chunk = nullptr;         // this play's own view of the samples (real backend)
    double _endTime = 0;                 // silent playback: when it ends on the frame-loop clock
    double _startMs = 0;                 // where in the sound each repeat starts
    double _startedAt = 0;               // frame-loop time of the play
    int _loopsAfterTail = 0;             // taken over mid-sound: repeats still due after the tail
    std::uint64_t _endCall = 0;
    std::weak_ptr<Scope> _scope;
    bool _hasScope = false;
};

}  // namespace eng
