#include "game/content/distribution/LevelsDistribution.h"

#include <stdexcept>

namespace Main::CoreModule {

std::vector<std::shared_ptr<Level>> LoadLevels(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<Level>> out;
  for (const std::string& name : names) {
    auto level = LoadLevel(name);
    if (!level) throw std::runtime_error("level \"" + name + "\" does not load");
    out.push_back(std::move(level));
  }
  return out;
}

void from_json(const nlohmann::json& j, LevelsDistribution& bucket) {
  bucket.onboardingLevels = LoadLevels(j.at("onboardingLevels").get<std::vector<std::string>>());
  bucket.cyclingLevels = LoadLevels(j.at("cyclingLevels").get<std::vector<std::string>>());
}

void from_json(const nlohmann::json& j, LevelsDistributorSettings& settings) {
  settings.levelsDistributions = j.at("levelsDistributions").get<std::vector<std::string>>();
  settings.vipLevels = j.at("vipLevels").get<std::vector<std::string>>();
}

}  // namespace Main::CoreModule
