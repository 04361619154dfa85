#pragma once
#include <string>

#include "engine/assets/Pack.h"

namespace eng {

class ArtLibrary;
class ClassSpace;
class ClassRegistry;

// Reads a pack's library.json text into `lib` and checks it (docs/ART_FORMAT.md): every check
// that needs no other library while reading, the cross-references afterwards. Pictures and sounds
// come from `files` (may be null). Throws GameError naming the pack, the file and the symbol.
void readLibrary(ArtLibrary& lib, const std::string& text, const PackPtr& files, const ClassSpace* parent,
                 const ClassRegistry* classes);

}  // namespace eng
