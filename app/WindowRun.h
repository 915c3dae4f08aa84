#pragma once
// The desktop program: the game's scenes in a resizable portrait window, with real frame times.

#include "app/AppOptions.h"

namespace app {

/// Runs until the window closes or the game quits; returns the exit status (1 without a display).
int RunWindow(const AppOptions& options);

}  // namespace app
