#pragma once
// Chooses the level to play for a level number: standard levels from the bucket the remote value
// picks (onboarding once, then cycling), VIP levels from their own repeating list. The lists hold
// level names; a level file is read when it is first chosen. A required list that is empty is
// reported on wake and answers no level.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/content/distribution/LevelsDistribution.h"
#include "game/content/levels/LevelType.h"

namespace Main::CoreModule {

class LevelsDistributor : public engine::Behaviour {
 public:
  static inline LevelsDistributor* Instance = nullptr;
  /// Where the shipped lists are, used when none were set before waking.
  static constexpr std::string_view SettingsPath = "LevelOrders/levels-distributor";

  std::vector<std::shared_ptr<LevelsDistribution>> levelsDistributions;
  std::vector<LevelReference> vipLevels;

  /// The level for a zero-based index, read on its first choice; null (logged) when the list it needs
  /// is empty or the level's file is missing or bad.
  std::shared_ptr<Level> GetLevel(LevelType levelType, int32_t levelDistribution, int32_t levelIndex) const;
  /// Fills both lists from a settings asset and the bucket assets it names, reading no level file;
  /// false (logged) when it or a bucket does not load.
  bool LoadLists(std::string_view settingsPath);
  /// Logs one error for each required list that is empty; true when all are usable.
  bool ValidateLists() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Main::CoreModule
