#include "app/RunSetup.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/content/levels/Level.h"
#include "game/core/level/LevelMapper.h"
#include "platform/ads/Options.h"

namespace app {

void PrepareRun(const AppOptions& options) {
  using namespace engine;
  Application::SetProductName(kProductName);
  if (options.dataDir) Application::SetDataDirectory(*options.dataDir);
  Log::SetFile(Application::persistentDataPath() + "/glacette.log");
  if (options.seed) Random::SetFixedSeed(*options.seed);
  platform::ads::ConfigureAds(options.ads, options.adsInit, options.consent);
  Main::CoreModule::LevelMapper::SetPlayOverride(options.playFile.value_or(std::string()));
}

std::string PlayFileError(const AppOptions& options) {
  if (!options.playFile) return {};
  std::string error;
  if (Main::CoreModule::ReadLevelFile(*options.playFile, error)) return {};
  return "--play " + *options.playFile + ": " + error;
}

}  // namespace app
