#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace eng

// Playing a sound gives a channel; callers of the one nearly always use the other.
#include "engine/media/SoundChannel.h"
