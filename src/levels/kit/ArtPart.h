#pragma once
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/DisplayObject.h"

namespace tc {

// A level's art, found or refused with one message. A part is named by a path of instance names
// under a symbol ("tools", "dirtys/juicer"); when a name is missing, or the part is not of the
// kind asked for, a GameError says which symbol lacks which part:
//     art: "ZL004_panel_3" lacks "dirtys/juicer" (of the kind the level needs)
// Level code never writes that message itself; a part the level can do without is looked up
// with getChildByName as before.
//
//     _tools = artPart(_panel, PANEL_CLASS, "tools");
//     _juicer = artPart<eng::TimelineClip>(_panel, PANEL_CLASS, "dirtys/juicer");
//     _panel = makeArt(PANEL_CLASS);

// The one message of a missing part, and the error that carries it.
std::string artErrorMessage(const std::string& symbol, const std::string& part);
[[noreturn]] void throwArtError(const std::string& symbol, const std::string& part);
// A symbol that is not of the kind the level needs.
[[noreturn]] void throwArtSymbolError(const std::string& symbol);

// The display object at `path` under `in`, or null.
eng::DisplayObjectPtr findArtPart(const eng::DisplayObjectPtr& in, const std::string& path);

template <class T = eng::Container>
std::shared_ptr<T> artPart(const eng::DisplayObjectPtr& in, const std::string& symbol, const std::string& path) {
    auto found = std::dynamic_pointer_cast<T>(findArtPart(in, path));
    if (!found) throwArtError(symbol, path);
    return found;
}

// An instance of a library symbol of the current module, or the art error.
eng::DisplayObjectPtr makeArtObject(const std::string& symbol);
template <class T = eng::Container>
std::shared_ptr<T> makeArt(const std::string& symbol) {
    auto made = std::dynamic_pointer_cast<T>(makeArtObject(symbol));
    if (!made) throwArtSymbolError(symbol);
    return made;
}

}  // namespace tc
