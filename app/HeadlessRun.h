#pragma once
// The headless program: the game's scenes with fixed 1/30 s frames and no window.

#include "app/AppOptions.h"

namespace app {

/// Runs until the frame or time limit (or a quit) and prints the summary line; returns the exit status.
int RunHeadless(const AppOptions& options);

}  // namespace app
