#pragma once
// One bucket of the standard level order ("LevelOrders/<name>.json"): onboarding levels played once,
// then cycling levels repeated for ever. Levels are named as in "Levels/<name>" and read only when
// one is chosen.

#include <string>
#include <vector>

#include "game/content/levels/LevelReference.h"

namespace Main::CoreModule {

class LevelsDistribution {
 public:
  std::vector<LevelReference> onboardingLevels;
  std::vector<LevelReference> cyclingLevels;

  const std::vector<LevelReference>& OnboardingLevels() const { return onboardingLevels; }
  const std::vector<LevelReference>& CyclingLevels() const { return cyclingLevels; }
};

/// The distributor's own lists as shipped ("LevelOrders/levels-distributor.json"): bucket asset paths
/// in bucket order, and the VIP levels.
struct LevelsDistributorSettings {
  std::vector<std::string> levelsDistributions;
  std::vector<LevelReference> vipLevels;
};

void from_json(const nlohmann::json& j, LevelsDistribution& bucket);
void from_json(const nlohmann::json& j, LevelsDistributorSettings& settings);

}  // namespace Main::CoreModule
