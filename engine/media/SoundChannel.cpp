/*
 * Limits the volume to 0..1 and leaves the playback work to the SoundMixer.
 */
#include "engine/media/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/media/SoundMixer.h"

namespace eng {

SoundChannel::~SoundChannel() {
    if (_chunk) SoundMixer::instance().release(*this);
}

void SoundChannel::setVolume(double v) {
    // std::clamp would pass NaN through, so it becomes silence here.
    _volume = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
    SoundMixer::instance().applyVolume(*this);
}

void SoundChannel::stop() { SoundMixer::instance().stopChannel(*this); }

}  // namespace eng
