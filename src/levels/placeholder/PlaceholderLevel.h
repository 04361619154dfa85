#pragma once
#include "game/LevelBase.h"

namespace tc {

// Stands in for a level whose module is not built yet: a patient, the level's number and a
// done button that completes the level, so the whole road through the shell can be played.
class PlaceholderLevel : public LevelBase {
public:
    static constexpr const char* MODULE = "PlaceholderLevel";
    static constexpr const char* DOCUMENT = "PlaceholderLevel";

    PlaceholderLevel();
    void symbolBuilt();

    // Registers the document class under its module (safe to call again).
    static void registerClasses();

private:
    void onArrival(eng::Event& e);
};

}  // namespace tc
