#pragma once
#include <vector>

#include "engine/media/Sound.h"
#include "engine/media/SoundFormat.h"

namespace eng {

// The file's bytes stay with the sound so that it can be decoded again for whichever device is
// open; the decoded chunk exists only while the mixer has a device.
struct Sound::Impl {
    std::vector<unsigned char> bytes;
    SoundFormat format;
    Mix_Chunk* chunk = nullptr;
    bool undecodable = false;  // the device's decoder refused it: plays silently
    ~Impl();
};

}  // namespace eng
