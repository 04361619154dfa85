#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tweenable.h"
#include "engine/events/EventDispatcher.h"

struct Mix_Chunk;

namespace eng {

class Scope;
class SoundChannel;
using SoundChannelPtr = std::shared_ptr<SoundChannel>;
class Sound;
using SoundPtr = std::shared_ptr<Sound>;

// Decoded sound data (OGG or WAV). Playing it gives a channel; a channel made in a module scope
// stops when the scope is cancelled.
class Sound : public EventDispatcher {
public:
    ~Sound() override;
    // Null when missing, unreadable, or not a WAV/OGG (Vorbis or Opus) sound. fromFile names the
    // sound after the file without its folder and extension.
    static SoundPtr fromFile(const std::string& path);
    static SoundPtr fromMemory(const std::string& name, const std::vector<unsigned char>& bytes);
    const std::string& name() const { return _name; }
    double length() const { return _lengthMs; }  // ms

    // startMs into the sound; loops = extra repeats (-1 forever), each repeat starting again at
    // startMs. Null when no channel is free. Played in a cancelled scope, the channel is stopped.
    SoundChannelPtr play(double startMs = 0, int loops = 0, double volume = 1);

    struct Impl;
    std::shared_ptr<Impl> impl() const { return _impl; }

private:
    std::string _name;
    double _lengthMs = 0;
    std::shared_ptr<Impl> _impl;
};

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
    std::uint64_t _endCall = 0;
    std::weak_ptr<Scope> _scope;
    bool _hasScope = false;
};

}  // namespace eng
