#pragma once
#include <string>
#include <vector>

#include "engine/display/Stage.h"

namespace tc {

// Starts the game on the program's stage (shared-owned, as the window app's is): registers the
// module classes, loads the main pack from "swfs/main" and puts the main document on the stage.
// args are the program's own extra arguments; "--scene levels" or "--scene level1" goes
// straight to that screen (for screenshots). False, with the reason in error, when the game
// cannot start.
bool startGame(eng::Stage& stage, const std::vector<std::string>& args = {}, std::string* error = nullptr);

}  // namespace tc
