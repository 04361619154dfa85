// artcheck: checks art packs before they are committed.
//   artcheck [--main MAIN_PACK] PACK...
// PACK is an assets/<module>/ folder or a built pack file. Module packs are checked against the
// main pack (default: assets/main beside them, when it exists). Text that leaves its box, or comes
// too near a button or the edge of the shape behind it, is listed too. Exit status 1 on any error
// or such text.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ArtCheck.h"

int main(int argc, char** argv) {
    std::string mainPack;
    std::vector<std::string> packs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--main" && i + 1 < argc) mainPack = argv[++i];
        else if (a == "-h" || a == "--help") {
            std::puts("usage: artcheck [--main MAIN_PACK] PACK...");
            return 0;
        } else packs.push_back(a);
    }
    if (packs.empty()) {
        std::fputs("usage: artcheck [--main MAIN_PACK] PACK...\n", stderr);
        return 2;
    }
    int failed = 0;
    for (const auto& p : packs) {
        namespace fs = std::filesystem;
        std::string parent = mainPack;
        fs::path guess = fs::path(p).lexically_normal().parent_path() / "main";
        std::error_code ec;
        if (parent.empty() && fs::is_directory(guess, ec) && fs::path(p).lexically_normal() != guess) parent = guess.string();
        auto r = eng::ArtCheck::check(p, parent);
        if (!r.ok) {
            std::fprintf(stderr, "%s: %s\n", p.c_str(), r.error.c_str());
            ++failed;
            continue;
        }
        if (r.textFinds.empty()) std::printf("%s: ok (module %s, %d symbols)\n", p.c_str(), r.moduleId.c_str(), r.symbols);
        else std::printf("%s: loads, but text does not fit (module %s, %d symbols)\n", p.c_str(), r.moduleId.c_str(), r.symbols);
        for (const auto& c : r.assumedClasses) std::printf("  code class taken on trust: %s\n", c.c_str());
        for (const auto& f : r.textFinds) std::fprintf(stderr, "%s: %s\n", p.c_str(), f.message().c_str());
        if (!r.textFinds.empty()) ++failed;
    }
    return failed ? 1 : 0;
}
