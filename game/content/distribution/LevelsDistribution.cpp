/*
 * Reads a level bucket and the distributor's settings from JSON, fetching each list with at, so a
 * missing key throws instead of passing for an empty list.
 */
#include "game/content/distribution/LevelsDistribution.h"

namespace Main::CoreModule {

void from_json(const nlohmann::json& j, LevelsDistribution& bucket) {
  bucket.onboardingLevels = j.at("onboardingLevels").get<std::vector<LevelReference>>();
  bucket.cyclingLevels = j.at("cyclingLevels").get<std::vector<LevelReference>>();
}

void from_json(const nlohmann::json& j, LevelsDistributorSettings& settings) {
  settings.levelsDistributions = j.at("levelsDistributions").get<std::vector<std::string>>();
  settings.vipLevels = j.at("vipLevels").get<std::vector<LevelReference>>();
}

}  // namespace Main::CoreModule
