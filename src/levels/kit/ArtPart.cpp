/*
 * Looks up named parts and classes of the level's art, answering null for a part it cannot reach,
 * and builds the errors thrown when a level cannot do without them.
 */
#include "levels/kit/ArtPart.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"

namespace tc {

std::string artErrorMessage(const std::string& symbol, const std::string& part) {
    return "art: \"" + symbol + "\" lacks \"" + part + "\" (of the kind the level needs)";
}

void throwArtError(const std::string& symbol, const std::string& part) { throw eng::GameError(artErrorMessage(symbol, part)); }

void throwArtSymbolError(const std::string& symbol) {
    throw eng::GameError("art: \"" + symbol + "\" is not of the kind the level needs");
}

// Walks one name per slash, so "body/arm" finds "body" in the start object, then "arm" in that. An
// empty path, a doubled or trailing slash, or a step through something that is not a container
// gives null.
eng::DisplayObjectPtr findArtPart(const eng::DisplayObjectPtr& in, const std::string& path) {
    eng::DisplayObjectPtr at = in;
    std::size_t from = 0;
    while (at && from <= path.size()) {
        std::size_t slash = path.find('/', from);
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        auto container = std::dynamic_pointer_cast<eng::Container>(at);
        at = container && !name.empty() ? container->getChildByName(name) : nullptr;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

eng::DisplayObjectPtr makeArtObject(const std::string& symbol) {
    auto space = eng::ClassSpace::current();
    return space ? space->create<eng::DisplayObject>(symbol) : nullptr;
}

}  // namespace tc
