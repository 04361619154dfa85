#pragma once
#include <string>
#include <vector>

namespace eng {

// Checks a pack (zip or folder) the way the loader does, for artists and the build: a module pack
// against the main pack, with code classes that only the program knows taken on trust.
class ArtCheck {
public:
    struct Result {
        bool ok = false;
        std::string error;                     // the loader's message when not ok
        std::string moduleId;
        std::vector<std::string> assumedClasses;  // code classes the art names, taken on trust
        int symbols = 0;
    };
    // mainPack empty: the pack is checked on its own (as the main pack is).
    static Result check(const std::string& pack, const std::string& mainPack = {});
};

}  // namespace eng
