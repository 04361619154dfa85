/*
 * Plays sounds on SDL_mixer voices while a device is open and otherwise silently on the frame-loop
 * clock. start puts a channel in the active list; pump, run as a frame callback, finds the plays
 * that have ended and finishes them. The SDL_mixer callback touches only the finished voice list,
 * under its mutex; the other state has no lock and belongs to the main thread. Opening a device
 * moves silent plays onto voices, and closing it frees the chunks decoded for it.
 */
#include "engine/media/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "engine/media/MixerLibrary.h"
#include "engine/media/SoundData.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

namespace eng {

namespace {

// Voices that ended, recorded on the audio thread and handed to the main thread by pump().
std::mutex finishedMutex;
std::vector<int> finishedVoices;

// SDL_mixer forbids calling its functions from this callback, so it only notes the number. Halting
// a voice reports it too, so a number here does not prove that a sound ran to its end.
void onVoiceFinished(int voice) {
    std::lock_guard<std::mutex> lock(finishedMutex);
    finishedVoices.push_back(voice);
}

std::vector<int> takeFinishedVoices() {
    std::vector<int> out;
    std::lock_guard<std::mutex> lock(finishedMutex);
    if (finishedVoices.empty()) return out;
    out.swap(finishedVoices);
    // Room made here, so the audio thread does not allocate when it records.
    finishedVoices.reserve(64);
    return out;
}

constexpr std::size_t LOG_LIMIT = 4096;

// SDL_mixer, once a device has opened; every chunk and voice exists only after that.
const MixerLibrary* gMix = nullptr;

// NaN is caught first because clamp would let it through. 1.7 gives 1 and -0.2 gives 0.
double clampVolume(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

struct SoundMixer::State {
    bool open = false;
    int rate = 0;
    int frameBytes = 0;
    int voices = 0;
    double master = 1;
    std::vector<SoundChannelPtr> active;  // in start order
    std::vector<std::string> log;
    // Weak, so the mixer keeps no sound alive; closeDevice finds the chunks it must free through
    // this list.
    std::vector<std::weak_ptr<Sound::Impl>> decoded;
    std::vector<std::weak_ptr<Scope>> watched;
    // The frame callback holds the only lasting strong reference, so this expires once the frame
    // loop drops the callback.
    std::weak_ptr<void> pumpHook;
    bool hooked = false;
    bool closeAtExit = false;
};

Sound::Impl::~Impl() {
    // The mixer frees every chunk when it closes its device, so a chunk here has a device.
    if (chunk) gMix->FreeChunk(chunk);
}

SoundMixer& SoundMixer::instance() {
    // Never deleted, so the exit handler and late destructors can still reach it.
    static SoundMixer* mixer = new SoundMixer();
    return *mixer;
}

SoundMixer::SoundMixer() : _s(new State) {}

bool SoundMixer::hasDevice() const { return _s->open; }

// Any failing step returns false and leaves playback silent; a later call may try again.
bool SoundMixer::openDevice() {
    if (_s->open) return true;
    if (!gMix) gMix = MixerLibrary::get();
    if (!gMix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    gMix->Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (gMix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 || !gMix->QuerySpec(&freq, &fmt, &chans)) {
        gMix->CloseAudio();
        gMix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _s->rate = freq;
    // Taken from what the device reports, which may differ from the request. 16-bit stereo gives
    // 16 / 8 * 2 = 4 bytes per frame.
    _s->frameBytes = int(SDL_AUDIO_BITSIZE(fmt) / 8) * chans;
    _s->voices = std::min(gMix->AllocateChannels(VOICES), VOICES);
    // Numbers left from an earlier device would otherwise be matched against new plays.
    takeFinishedVoices();
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedVoices.reserve(64);
    }
    gMix->ChannelFinished(onVoiceFinished);
    _s->open = true;
    if (!_s->closeAtExit) {
        _s->closeAtExit = true;
        std::atexit([] { SoundMixer::instance().closeDevice(); });
    }
    ensurePumpHook();
    // Plays asked for before the device opened are heard from where the clock has them now.
    takeOverSilentPlays();
    return true;
}

// Voices are halted first, then each play's view is freed, then the shared samples the views point
// into. Audible channels end without soundComplete; silent ones stay active and keep their timing.
void SoundMixer::closeDevice() {
    if (!_s->open) return;
    gMix->HaltChannel(-1);
    gMix->HaltMusic();
    std::vector<SoundChannelPtr> keep;
    for (auto& ch : _s->active) {
        if (ch->_chunk) {
            release(*ch);
            ch->_playing = false;
        } else {
            keep.push_back(ch);
        }
    }
    _s->active = std::move(keep);
    for (auto& weak : _s->decoded) {
        if (auto data = weak.lock()) {
            if (data->chunk) gMix->FreeChunk(data->chunk);
            // Cleared so the Impl destructor does not free the chunk again; a refused sound gets
            // another try with the next device.
            data->chunk = nullptr;
            data->undecodable = false;
        }
    }
    _s->decoded.clear();
    gMix->ChannelFinished(nullptr);
    gMix->CloseAudio();
    gMix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared this late because release() frees a play's chunk only while the device counts as
    // open.
    _s->open = false;
    takeFinishedVoices();
}

void SoundMixer::useNullBackend() { closeDevice(); }

// True means a chunk is ready. A refusal is remembered, so later plays do not decode the same data
// again.
bool SoundMixer::decode(const std::shared_ptr<Sound::Impl>& data) {
    if (!data) return false;
    if (data->chunk) return true;
    if (!_s->open || data->undecodable || data->bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), int(data->bytes.size()));
    // SDL reads straight from data->bytes without a copy; the 1 makes the loader close rw, on
    // failure too.
    data->chunk = rw ? gMix->LoadWAV_RW(rw, 1) : nullptr;
    if (!data->chunk) {
        data->undecodable = true;
        return false;
    }
    std::erase_if(_s->decoded, [](const std::weak_ptr<Sound::Impl>& w) { return w.expired(); });
    _s->decoded.push_back(data);
    return true;
}

// Returns 1 when the play is on a voice, 0 when it cannot be heard and the clock should time it,
// and -1 when no voice is free.
int SoundMixer::playOnVoice(SoundChannel& ch, double fromMs, int loops) {
    if (!_s->open || !decode(ch._data)) return 0;
    Mix_Chunk* whole = ch._data->chunk;
    // Compared as reals first: a start past the samples (past 2^32 of them, even) plays silent.
    const double startFrame = std::floor(fromMs * _s->rate / 1000.0);
    const Uint32 frames = whole->alen / Uint32(_s->frameBytes);
    // Counted in whole frames, so the channels stay aligned. At 44100 Hz and 4 bytes per frame,
    // 250 ms is frame 11025, byte 44100.
    const Uint32 offset = startFrame < double(frames) ? Uint32(startFrame) * Uint32(_s->frameBytes) : whole->alen;
    if (offset >= whole->alen) return 0;
    int voice = -1;
    for (int i = 0; i < _s->voices && voice < 0; ++i)
        if (!gMix->Playing(i)) voice = i;
    if (voice < 0) return -1;
    // Each play gets its own chunk over the shared samples: it starts at fromMs, loops back
    // there, and tells this play apart from a later one on the same voice.
    Mix_Chunk* view = gMix->QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    if (!view) return 0;
    ch._voice = voice;
    ch._chunk = view;
    // Set before playing, so the first samples already have the right level. Channel 0.5 with
    // master 0.5 gives 32 of 128.
    gMix->Volume(voice, int(std::lround(ch._volume * _s->master * MIX_MAX_VOLUME)));
    if (gMix->PlayChannel(voice, view, loops) < 0) {
        gMix->FreeChunk(view);
        ch._chunk = nullptr;
        ch._voice = -1;
        return 0;
    }
    return 1;
}

// Works out where each silent play has got to. A 1000 ms sound started at 0 with 2 loops, after
// 1300 ms: done is 1, into is 300 and after is 1, so the tail from 300 ms plays once and one full
// repeat follows.
void SoundMixer::takeOverSilentPlays() {
    const double now = FrameLoop::instance().now();
    auto list = _s->active;
    for (auto& ch : list) {
        if (ch->_chunk || !ch->_playing || !ch->_data) continue;
        const double span = ch->_data->format.lengthMs - ch->_startMs;
        if (!(span > 0)) continue;
        const double elapsed = std::max(0.0, now - ch->_startedAt);
        const double done = std::floor(elapsed / span);
        if (ch->_loops >= 0 && done > ch->_loops) continue;  // its end is already due on the clock
        const double into = elapsed - done * span;
        const int after = ch->_loops < 0 ? -1 : ch->_loops - int(done);
        // Mid-sound, the rest of this repeat plays first and the repeats still due follow it.
        const bool fresh = into <= 0;
        // Without a voice, the play keeps its clock timing and still completes.
        if (playOnVoice(*ch, ch->_startMs + into, fresh ? after : 0) <= 0) continue;
        ch->_loopsAfterTail = fresh ? 0 : after;
        // The clock call would otherwise finish a channel that is now heard.
        if (ch->_endCall) {
            FrameLoop::instance().cancelCall(ch->_endCall);
            ch->_endCall = 0;
        }
    }
}

SoundChannelPtr SoundMixer::start(const Sound& sound, double startMs, int loops, double volume) {
    // Must come before ensurePumpHook, whose new token would hide that the old one had expired.
    checkLoopReset();
    ensurePumpHook();
    auto ch = std::make_shared<SoundChannel>();
    ch->_soundName = sound.name();
    ch->_volume = clampVolume(volume);
    ch->_loops = loops < -1 ? 0 : loops;
    if (std::isnan(startMs) || startMs < 0) startMs = 0;
    ScopePtr scope = Scope::current();
    // Returned as a stopped channel, not null; it is neither logged nor made active.
    if (scope->cancelled()) return ch;
    if (_s->active.size() >= std::size_t(VOICES)) return nullptr;
    ch->_data = sound.impl();
    const double span = std::max(0.0, sound.length() - startMs);

    ch->_startMs = startMs;
    ch->_startedAt = FrameLoop::instance().now();
    if (_s->open && span > 0 && playOnVoice(*ch, startMs, ch->_loops) < 0) return nullptr;
    if (!ch->_chunk) {
        // Silent playback keeps the sound's timing, so completion still comes on the frame-loop clock.
        const double total = ch->_loops < 0 ? std::numeric_limits<double>::infinity() : span * (ch->_loops + 1.0);
        auto& loop = FrameLoop::instance();
        ch->_endTime = loop.now() + total;
        if (std::isfinite(total)) {
            // In the root scope, so the completion call does not hang on the caller's scope;
            // watchScope deals with that scope's cancel.
            ScopeGuard root(Scope::root());
            std::weak_ptr<SoundChannel> weak = ch;
            ch->_endCall = loop.callLater(total, [this, weak] {
                if (auto c = weak.lock()) {
                    c->_endCall = 0;
                    finish(c);
                }
            });
        }
    }
    ch->_playing = true;
    _s->active.push_back(ch);
    // At 4096 entries the oldest 2048 go, so names are not shifted on every play.
    if (_s->log.size() >= LOG_LIMIT) _s->log.erase(_s->log.begin(), _s->log.begin() + LOG_LIMIT / 2);
    _s->log.push_back(ch->_soundName);
    if (scope != Scope::root()) {
        ch->_scope = scope;
        ch->_hasScope = true;
        watchScope(scope);
    }
    return ch;
}

// Lets go of the clock call and the chunk only; callers must clear _playing and update the active
// list themselves.
void SoundMixer::release(SoundChannel& ch) {
    if (ch._endCall) {
        FrameLoop::instance().cancelCall(ch._endCall);
        ch._endCall = 0;
    }
    if (ch._chunk) {
        if (_s->open) {
            // The voice may already carry a later play; only this play's own chunk is halted.
            if (ch._voice >= 0 && gMix->GetChunk(ch._voice) == ch._chunk && gMix->Playing(ch._voice))
                gMix->HaltChannel(ch._voice);
            gMix->FreeChunk(ch._chunk);
        }
        ch._chunk = nullptr;
    }
}

void SoundMixer::stopChannel(SoundChannel& ch) {
    // The erase below may drop the last other reference to the channel. Unlike finish, this
    // dispatches no soundComplete.
    auto keep = ch.pinIfOwned();  // also stopped from the channel's destructor
    if (!ch._playing) return;
    release(ch);
    ch._playing = false;
    std::erase_if(_s->active, [&](const SoundChannelPtr& p) { return p.get() == &ch; });
}

void SoundMixer::finish(const SoundChannelPtr& ch) {
    // A silent play can be ended by its clock call and by pump; whichever comes second stops here.
    if (!ch || !ch->_playing) return;
    release(*ch);
    ch->_playing = false;
    // Off the list before the event goes out, so a listener that starts another sound finds this
    // place free.
    std::erase_if(_s->active, [&](const SoundChannelPtr& p) { return p == ch; });
    Event e(Event::SOUND_COMPLETE);
    ch->dispatchEvent(e);
}

void SoundMixer::applyVolume(SoundChannel& ch) {
    if (!ch._playing || !ch._chunk || !_s->open) return;
    // The voice may have passed to a later play, whose volume must not change.
    if (gMix->GetChunk(ch._voice) != ch._chunk) return;
    gMix->Volume(ch._voice, int(std::lround(ch._volume * _s->master * MIX_MAX_VOLUME)));
}

void SoundMixer::stopAll() {
    checkLoopReset();
    // Emptied before anything is released; the channels end without soundComplete.
    auto list = std::move(_s->active);
    _s->active.clear();
    if (_s->open) {
        gMix->HaltChannel(-1);
        gMix->HaltMusic();
    }
    for (auto& ch : list) {
        release(*ch);
        ch->_playing = false;
    }
}

void SoundMixer::setMasterVolume(double v) {
    _s->master = clampVolume(v);
    for (auto& ch : _s->active) applyVolume(*ch);
}

double SoundMixer::masterVolume() const { return _s->master; }

const std::vector<std::string>& SoundMixer::playLog() const {
    checkLoopReset();
    return _s->log;
}

void SoundMixer::clearPlayLog() { _s->log.clear(); }

std::vector<SoundChannelPtr> SoundMixer::activeChannels() const {
    checkLoopReset();
    return _s->active;
}

void SoundMixer::pump() {
    checkLoopReset();
    std::vector<int> voices = takeFinishedVoices();
    const double now = FrameLoop::instance().now();
    // Gathered first, because stopping and finishing both change the active list.
    std::vector<SoundChannelPtr> done;
    for (auto& ch : _s->active) {
        if (ch->_chunk) {
            int v = ch->_voice;
            // The number alone is not enough, as the voice may have been started again since. The
            // play is over only if the voice is idle or carries another chunk.
            if (std::find(voices.begin(), voices.end(), v) != voices.end() &&
                (!gMix->Playing(v) || gMix->GetChunk(v) != ch->_chunk))
                done.push_back(ch);
        } else if (ch->_endTime <= now) {
            done.push_back(ch);
        }
    }
    // Comes before the finishing, so a channel whose scope was cancelled sends no soundComplete.
    stopCancelled();
    for (auto& ch : done) {
        if (ch->_loopsAfterTail != 0 && ch->_playing && continueAfterTail(*ch)) continue;
        finish(ch);
    }
}

bool SoundMixer::continueAfterTail(SoundChannel& ch) {
    const int after = ch._loopsAfterTail;
    ch._loopsAfterTail = 0;
    release(ch);
    // The first repeat due is this play itself, so after 3 asks SDL_mixer for 2 loops. False makes
    // pump finish the channel.
    return playOnVoice(ch, ch._startMs, after < 0 ? -1 : after - 1) > 0;
}

void SoundMixer::reset() {
    stopAll();
    _s->log.clear();
    _s->master = 1;
    takeFinishedVoices();
}

void SoundMixer::stopCancelled() {
    std::vector<SoundChannelPtr> doomed;
    for (auto& ch : _s->active) {
        if (!ch->_hasScope) continue;
        auto scope = ch->_scope.lock();
        // A scope that no longer exists counts as cancelled. Channels are collected first because
        // stopChannel erases from the active list.
        if (!scope || scope->cancelled()) doomed.push_back(ch);
    }
    for (auto& ch : doomed) stopChannel(*ch);
    std::erase_if(_s->watched, [](const std::weak_ptr<Scope>& w) { return w.expired(); });
}

void SoundMixer::watchScope(const std::shared_ptr<Scope>& scope) {
    const ScopePtr root = Scope::root();
    // Ancestors too: a scope made with a parent but not through Scope::create hears nothing of
    // its parent's cancel, yet counts as cancelled with it.
    for (ScopePtr s = scope; s && s != root; s = s->parent()) {
        // Keeps a scope that starts many sounds from collecting one cancel handler for each of
        // them.
        bool known = std::any_of(_s->watched.begin(), _s->watched.end(),
                                 [&](const std::weak_ptr<Scope>& w) { return w.lock() == s; });
        if (known) continue;
        _s->watched.push_back(s);
        s->onCancel([] { SoundMixer::instance().stopCancelled(); });
    }
}

void SoundMixer::ensurePumpHook() {
    if (!_s->pumpHook.expired()) return;
    auto token = std::make_shared<char>(0);
    _s->pumpHook = token;
    _s->hooked = true;
    // Added in the root scope, so the callback is not bound to the scope of whichever caller came
    // first.
    ScopeGuard root(Scope::root());
    FrameLoop::instance().addFrameCallback([token] { SoundMixer::instance().pump(); });
}

void SoundMixer::checkLoopReset() const {
    // The frame loop dropped our callback: it was reset for a fresh world, so this world's sounds go too.
    if (_s->hooked && _s->pumpHook.expired()) {
        // Cleared before reset(), which comes back here through stopAll and would otherwise
        // recurse without end.
        _s->hooked = false;
        const_cast<SoundMixer*>(this)->reset();
    }
}

}  // namespace eng
