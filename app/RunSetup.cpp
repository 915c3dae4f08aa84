#include "app/RunSetup.h"

#include <iostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/level/LevelMapper.h"
#include "platform/ads/Options.h"

namespace app {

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
  Log::SetFile(Application::persistentDataPath() + "/glacette.log");
  if (options.seed) Random::SetFixedSeed(*options.seed);
  platform::ads::ConfigureAds(options.ads, options.adsInit, options.consent);
  Main::CoreModule::LevelMapper::SetPlayOverride(options.playFile.value_or(std::string()));
  return true;
}

}  // namespace app
