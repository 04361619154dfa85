/*
 * Recognises WAV and Ogg sounds from their headers and works out their length without decoding any
 * audio. probe() picks the parser by the first four bytes. Each parser checks the bounds before it
 * reads a field, and fills in the kind and length only once everything has passed, so a rejected
 * input gives back a default SoundFormat.
 */
#include "engine/media/SoundFormat.h"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

std::uint32_t le16(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
// le16 returns 32 bits, so the shift by 16 can't overflow a signed int. Bytes 44 AC 00 00 in hex
// give 44100.
std::uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }
std::uint64_t le64(const unsigned char* p) { return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32; }

SoundFormat probeWav(const unsigned char* d, std::size_t n) {
    SoundFormat out;
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return out;
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0;
    bool haveFmt = false, haveData = false, haveFact = false;
    std::uint64_t dataSize = 0, factFrames = 0;
    std::size_t pos = 12;
    while (pos + 8 <= n) {
        const unsigned char* c = d + pos;
        std::uint64_t size = le32(c + 4);
        std::size_t body = pos + 8;
        std::uint64_t avail = n - body;
        if (std::memcmp(c, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            format = le16(d + body);
            channels = le16(d + body + 2);
            rate = le32(d + body + 4);
            byteRate = le32(d + body + 8);
            blockAlign = le16(d + body + 12);
            haveFmt = true;
        } else if (std::memcmp(c, "fact", 4) == 0 && size >= 4 && avail >= 4) {
            factFrames = le32(d + body);
            haveFact = true;
        } else if (std::memcmp(c, "data", 4) == 0) {
            // A file cut short still plays what it has.
            dataSize = size < avail ? size : avail;
            haveData = true;
            // The walk ends here, so a fmt or fact chunk placed after the data is not seen.
            break;
        }
        // Chunks are padded to an even size: a 5-byte body starting at 20 puts the next header at
        // 26. Limiting the size to what is left keeps pos at most one past the end, which stops
        // the loop.
        pos = body + std::size_t(size < avail ? size : avail) + (size & 1);
    }
    // The last three are divisors below, so a zero in one of them has to be refused first.
    if (!haveFmt || !haveData || channels == 0 || rate == 0 || blockAlign == 0 || byteRate == 0) return out;
    const bool framed = format == 1 || format == 3 || format == 6 || format == 7 || format == 0xFFFE;
    const bool adpcm = format == 2 || format == 0x11;
    if (!framed && !adpcm) return out;
    // A framed format has one sample frame per blockAlign bytes: 176400 bytes at 4 bytes a frame
    // and 44100 Hz are 44100 frames, or 1000 ms, and a partial last frame is dropped. An ADPCM
    // block packs many frames, so the count comes from the fact chunk or, failing that, the length
    // from the average byte rate.
    if (framed)
        out.lengthMs = double(dataSize / blockAlign) * 1000.0 / rate;
    else if (haveFact)
        out.lengthMs = double(factFrames) * 1000.0 / rate;
    else
        out.lengthMs = double(dataSize) * 1000.0 / byteRate;
    out.kind = SoundFormat::Kind::Wav;
    return out;
}

// An Ogg page header: "OggS", version 0, flags, granule, serial, sequence, crc, segment table.
constexpr std::size_t OGG_HEADER = 27;

// Byte 26 counts the entries of the segment table, which must fit as well. The first test has to
// come first, since it makes the later reads stay in range.
bool oggPageAt(const unsigned char* d, std::size_t n, std::size_t pos) {
    return pos + OGG_HEADER <= n && std::memcmp(d + pos, "OggS", 4) == 0 && d[pos + 4] == 0 &&
           pos + OGG_HEADER + d[pos + 26] <= n;
}

SoundFormat probeOgg(const unsigned char* d, std::size_t n) {
    SoundFormat out;
    if (!oggPageAt(d, n, 0) || !(d[5] & 0x02)) return out;
    const std::uint32_t serial = le32(d + 14);
    // The first packet follows the segment table, so with one segment it starts at byte 28.
    const std::size_t packet = OGG_HEADER + d[26];
    if (packet >= n) return out;
    const unsigned char* p = d + packet;
    const std::size_t plen = n - packet;
    SoundFormat::Kind kind;
    double rate;
    std::uint64_t preSkip = 0;
    if (plen >= 16 && std::memcmp(p, "\x01vorbis", 7) == 0) {
        kind = SoundFormat::Kind::OggVorbis;
        if (p[11] == 0) return out;
        rate = le32(p + 12);
    } else if (plen >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
        kind = SoundFormat::Kind::OggOpus;
        if (p[9] == 0) return out;
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = le16(p + 10);
    } else {
        return out;
    }
    if (rate <= 0) return out;
    // The stream's length is the granule position of its last page that carries one.
    for (std::size_t pos = n - OGG_HEADER + 1; pos-- > 0;) {
        if (!oggPageAt(d, n, pos) || le32(d + pos + 14) != serial) continue;
        std::uint64_t granule = le64(d + pos + 6);
        if (granule == ~std::uint64_t(0)) continue;
        // Also keeps the unsigned subtraction below from wrapping. An Opus granule of 48312 with a
        // pre-skip of 312 leaves 48000 samples, or 1000 ms.
        if (granule <= preSkip) return out;
        out.kind = kind;
        out.lengthMs = double(granule - preSkip) * 1000.0 / rate;
        return out;
    }
    return out;
}

}  // namespace

SoundFormat SoundFormat::probe(const unsigned char* data, std::size_t size) {
    if (!data || size < 12) return {};
    if (std::memcmp(data, "RIFF", 4) == 0) return probeWav(data, size);
    if (std::memcmp(data, "OggS", 4) == 0) return probeOgg(data, size);
    return {};
}

}  // namespace eng
