#pragma once
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/time/ErrorBoundary.h"

namespace tc {

// Starts the game on the program's stage (shared-owned, as the window app's is): registers the
// module classes, loads the main pack from "swfs/main" and puts the main document on the stage.
// args are the program's own extra arguments; "--scene levels" or "--scene level1" goes
// straight to that screen (for screenshots). False, with the reason in error, when the game
// cannot start.
bool startGame(eng::Stage& stage, const std::vector<std::string>& args = {}, std::string* error = nullptr);

// What startGame() does that needs no window: registers the classes and starts reading the main
// pack on a thread of its own, so that it is read while the window and its renderer open.
// startGame() then takes the pack as read (its errors included) instead of reading it again.
void prepareGame();

// The program's answer to an error that escaped game code at the frame loop (the program sets
// it as the ErrorBoundary handler; tests do not, so their errors fail them): the error is
// written to stderr with the kind of code that threw; a loaded module's error also ends that
// module as a failed load does, while the main program simply goes on with the next frame.
void reportRunningError(const eng::ErrorBoundary::Failure& failure);

// Ends the game in a fixed order, from any screen: the loaded modules are unloaded while every
// service lives, hints are taken down, the game leaves the stage and the shared facts let the
// stage go. Nothing of the game is left for the program's static teardown.
void stopGame(eng::Stage& stage);

}  // namespace tc
