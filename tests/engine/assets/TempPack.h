/*
 * Gives a test its own scratch directory: the constructor creates it, write() fills it and the
 * destructor deletes it, so paths taken from dir() or path() go stale with the object. Small SVG
 * and WAV samples come along as ready content.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test {

// A pack folder in /tmp that tests fill with files; removed with the object.
class TempPack {
public:
    TempPack() {
        // The process id separates test programs running side by side, the counter separates
        // objects within one.
        static std::atomic<int> n{0};
        _dir = std::filesystem::temp_directory_path() /
               ("tc_pack_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(_dir);
    }
    ~TempPack() {
        // The error_code overload reports failure without throwing, as an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would name the same directory and delete it under the other object.
    TempPack(const TempPack&) = delete;
    TempPack& operator=(const TempPack&) = delete;

    void write(const std::string& path, const std::string& bytes) const {
        auto p = _dir / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string dir() const { return _dir.string(); }
    std::string path(const std::string& rel) const { return (_dir / rel).string(); }

    static constexpr const char* SQUARE_SVG =
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'><rect width='30' height='20' fill='#f00'/></svg>";
    static constexpr const char* VIEWBOX_SVG =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 50'><circle cx='20' cy='25' r='10'/></svg>";
    // The 44-byte header of an empty 8 kHz mono 8-bit WAV.
    static std::string emptyWav() {
        std::string w = "RIFF";
        auto le32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xFF); };
        auto le16 = [&](unsigned v) { for (int i = 0; i < 2; ++i) w += char((v >> (8 * i)) & 0xFF); };
        // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the
        // data chunk's header.
        le32(36);
        w += "WAVEfmt ";
        le32(16), le16(1), le16(1), le32(8000), le32(8000), le16(1), le16(8);
        w += "data";
        le32(0);
        return w;
    }

private:
    std::filesystem::path _dir;
};

}  // namespace test
