#include "engine/core/ReadFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace eng {

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    constexpr std::size_t BLOCK = 64 * 1024;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // One byte past the size, so that a file of the size it had is read and its end seen at once.
    std::size_t want = !ec && size < out.max_size() / 2 ? std::size_t(size) + 1 : BLOCK;
    std::size_t got = 0;
    for (;;) {
        out.resize(got + want);
        in.read(reinterpret_cast<char*>(out.data() + got), std::streamsize(want));
        got += std::size_t(in.gcount());
        if (!in) break;
        want = std::max(want, BLOCK);
    }
    out.resize(got);
    return !in.bad();
}

}  // namespace eng
