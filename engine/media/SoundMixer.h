#pragma once
#include <string>
#include <vector>

#include "engine/media/Sound.h"

namespace eng {

// The audio device facade: SDL2_mixer with at least 32 voices, or the null backend (tests and
// machines without audio) that plays silently but records what was played.
class SoundMixer {
public:
    static constexpr int VOICES = 32;

    static SoundMixer& instance();

    // False: stays on the null backend. Plays started before it opened (silently, on the clock)
    // are heard from where the clock has them.
    bool openDevice();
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

    // Delivers "soundComplete" of finished channels. Runs every frame by itself (a frame-loop
    // callback made at the first play); the app may also call it once per loop turn.
    void pump();

    // Stops everything without completion events, empties the play log, master volume 1 (tests).
    // Also done by itself when the frame loop has been reset since the last play.
    void reset();

private:
    SoundMixer();
    friend class Sound;
    friend class SoundChannel;
    struct State;

    SoundChannelPtr start(const Sound& sound, double startMs, int loops, double volume);
    void stopChannel(SoundChannel& ch);
    void applyVolume(SoundChannel& ch);
    void finish(const SoundChannelPtr& ch);
    void release(SoundChannel& ch);
    void stopCancelled();
    void watchScope(const std::shared_ptr<Scope>& scope);
    void ensurePumpHook();
    void checkLoopReset() const;
    bool decode(const std::shared_ptr<Sound::Impl>& data);
    // Puts a play on a free voice from fromMs on: 1 done, 0 left silent, -1 no voice free.
    int playOnVoice(SoundChannel& ch, double fromMs, int loops);
    void takeOverSilentPlays();
    bool continueAfterTail(SoundChannel& ch);

    State* _s;  // never freed: sounds held by other statics may end after this singleton
};

}  // namespace eng
