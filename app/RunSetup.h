#pragma once
// What every run sets up from the command line before the engine starts, window or headless.

#include "app/AppOptions.h"

namespace app {

/// Data directory and log file, random seed, and the answers of the ad SDK stand-in.
void PrepareRun(const AppOptions& options);

}  // namespace app
