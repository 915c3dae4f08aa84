#pragma once
// One bucket of the standard level order ("LevelOrders/<name>.json"): onboarding levels played once,
// then cycling levels repeated for ever. Levels are named as in "Levels/<name>".

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/levels/Level.h"

namespace Main::CoreModule {

class LevelsDistribution {
 public:
  std::vector<std::shared_ptr<Level>> onboardingLevels;
  std::vector<std::shared_ptr<Level>> cyclingLevels;

  const std::vector<std::shared_ptr<Level>>& OnboardingLevels() const { return onboardingLevels; }
  const std::vector<std::shared_ptr<Level>>& CyclingLevels() const { return cyclingLevels; }
};

/// The distributor's own lists as shipped ("LevelOrders/levels-distributor.json"): bucket asset paths
/// in bucket order, and the VIP level names.
struct LevelsDistributorSettings {
  std::vector<std::string> levelsDistributions;
  std::vector<std::string> vipLevels;
};

/// A list of level names; a name that does not load is an error naming it.
std::vector<std::shared_ptr<Level>> LoadLevels(const std::vector<std::string>& names);

void from_json(const nlohmann::json& j, LevelsDistribution& bucket);
void from_json(const nlohmann::json& j, LevelsDistributorSettings& settings);

}  // namespace Main::CoreModule
