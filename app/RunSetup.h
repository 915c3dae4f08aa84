#pragma once
// What every run sets up from the command line before the engine starts, window or headless.

#include <string>

#include "app/AppOptions.h"

namespace app {

/// The game's name in the window's title bar, and the folder its data lives in by default.
inline constexpr const char* kWindowTitle = "Glacette";
inline constexpr const char* kProductName = "glacette";

/// Product name, data directory and log file, random seed, and the answers of the ad SDK stand-in;
/// clears what writes cut short by an earlier run left in the data directory. False, said on stderr,
/// when --data-dir names a folder that cannot be made: the run then exits 2.
[[nodiscard]] bool PrepareRun(const AppOptions& options);

/// The UTC clock the game's time stamps read. Headless it is the real time at this call plus
/// --clock-offset plus the game's unscaled time, so a scripted run stamps the same way whatever the
/// machine's speed; in the window it is the real clock, shifted by the offset when one is given.
void InstallClock(const AppOptions& options);

/// Why the --play file cannot be played (missing, not a regular file, too large, not a level), or
/// empty when there is none or it reads as a level. Checked before the run, so a maker learns at once.
std::string PlayFileError(const AppOptions& options);

}  // namespace app
