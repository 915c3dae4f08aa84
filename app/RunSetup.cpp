/*
 * Applies the command line to the program's global services before the engine starts. The data
 * directory is settled first, because the log file, the save files and the leftovers to clear are
 * all found through it; then the seed, ads, clock, game server and level choice are handed to
 * their owners. Nothing is kept here: later code reads the settings back from those services. The
 * check of a level file stands apart and changes none of them.
 */
#include "app/RunSetup.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "game/content/levels/Level.h"
#include "game/content/save/BinarySerializer.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/app/AppController.h"
#include "game/core/level/LevelMapper.h"
#include "platform/ads/ConsentStore.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/Options.h"
#include "platform/device/DeviceId.h"
#include "platform/gameserver/CredentialStore.h"
#include "platform/gameserver/Settings.h"
#include "platform/haptics/Haptics.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A pipe or a device where the log file goes would hold the start until something read from it.
void OpenLogFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    engine::Log::Warning("The log file " + path + " is not a regular file; logging to stderr only");
    return;
  }
  engine::Log::SetFile(path);
}

// Every file the game replaces through SafeFile::WriteAtomically. Only these names' "<name>.tmp":
// --data-dir may name a folder that holds other programs' temporary files.
void RemoveLeftoverTemporaries(const fs::path& dir) {
  using namespace Main::CoreModule;
  const std::string written[] = {BinarySerializer<PlayerInfo::PlayerData>::FilePath(),
                                 BinarySerializer<RewardsInfo::RewardsData>::FilePath(),
                                 BinarySerializer<UpgradesInfo::UpgradesData>::FilePath(),
                                 engine::PlayerPrefs::FilePath(),
                                 platform::ads::ConsentStore::FilePath(),
                                 (dir / platform::ads::ConsentFlagFileName).string(),
                                 (dir / platform::device::DeviceIdFileName).string(),
                                 (dir / platform::gameserver::CredentialStore::FileName).string()};
  for (const std::string& path : written) engine::SafeFile::RemoveLeftoverTemporary(path);
}

}  // namespace

void InstallClock(const AppOptions& options) {
  using engine::DateTime;
  using engine::TimeSpan;
  const TimeSpan offset = TimeSpan::FromSeconds(options.clockOffset);
  if (options.headless) {
    // Read once and captured by value; from then on only game time moves the clock. Started at
    // 12:00:00 with an offset of 3600, it reads 13:00:03 after 90 frames of 1/30 second. Unscaled
    // time keeps it going while the game's time scale is changed.
    const DateTime start = DateTime::SystemUtcNow() + offset;
    DateTime::SetNowProvider([start] { return start + TimeSpan::FromSeconds(engine::Time::unscaledTimeAsDouble()); });
  } else if (offset == TimeSpan::Zero) {
    // An empty provider drops one set by an earlier call.
    DateTime::SetNowProvider({});
  } else {
    // Asks the system clock on each call, so the stamps follow real time, and only the offset is
    // fixed.
    DateTime::SetNowProvider([offset] { return DateTime::SystemUtcNow() + offset; });
  }
}

// The order matters at the top: product name, then data directory, then the log and the clean-up
// that use its path. A refused directory is reported on stderr because no log file is open yet.
bool PrepareRun(const AppOptions& options) {
  using namespace engine;
  Application::SetProductName(kProductName);
  if (options.dataDir) {
    std::string error;
    if (!Application::TrySetDataDirectory(*options.dataDir, error)) {
      std::cerr << "glacette: cannot use --data-dir " << *options.dataDir << ": " << error << "\n";
      return false;
    }
  }
  const std::string& dir = Application::persistentDataPath();
  OpenLogFile(dir + "/glacette.log");
  RemoveLeftoverTemporaries(dir);
  platform::haptics::Haptics::StartRun();
  platform::haptics::Haptics::SetLogging(options.logHaptics);
  // Without --seed the generators are left alone, so runs may differ.
  if (options.seed) Random::SetFixedSeed(*options.seed);
  platform::ads::ConfigureAds(options.ads, options.adsInit, options.consent);
  InstallClock(options);
  platform::gameserver::ConfigureClient(options.server, options.serverKey);
  using Main::CoreModule::LevelType;
  // One type goes to both calls below, so with --vip a --play file is loaded as a VIP level and
  // the controller agrees with it.
  const LevelType type = options.vip ? LevelType::LevelVIP : LevelType::LevelStandard;
  Main::CoreModule::AppController::SetLoadedLevelType(type);
  Main::CoreModule::LevelMapper::SetPlayOverride(options.playFile.value_or(std::string()), type);
  return true;
}

// Reads the file with the game's own level reader and drops the level, keeping only the reason for
// a failure, so what passes here is judged by the reader's rules.
std::string PlayFileError(const AppOptions& options) {
  if (!options.playFile) return {};
  std::string error;
  if (Main::CoreModule::ReadLevelFile(*options.playFile, error)) return {};
  return "--play " + *options.playFile + ": " + error;
}

}  // namespace app
