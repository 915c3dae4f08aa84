/*
 * Turns a level type, a bucket number and a zero-based index into one level. Awake claims the
 * instance, fills the lists from the settings asset when both are empty, and has ValidateLists
 * report gaps without stopping. GetLevel therefore checks for empty lists again before it picks a
 * reference, and Read then fetches the level behind it.
 */
#include "game/content/distribution/LevelsDistributor.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {

// Levels are read only once chosen, so a missing or broken file comes to light here: the reader has
// logged why, and this says which list named it.
std::shared_ptr<Level> Read(const LevelReference& level, const std::string& list) {
  const std::shared_ptr<Level>& read = level.Get();
  if (!read)
    engine::Log::Error("Levels distributor: the level \"" + level.Name() + "\" chosen from " + list +
                       " cannot be played.");
  return read;
}

}  // namespace

void LevelsDistributor::Awake() {
  transform().SetParent(nullptr);  // only a root object is kept across loads
  if (!ClaimServiceInstance(this, Instance)) return;
  // Setting either list before waking skips the load, so the other must be set as well or
  // ValidateLists reports it.
  if (levelsDistributions.empty() && vipLevels.empty()) LoadLists(SettingsPath);
  ValidateLists();
}

void LevelsDistributor::OnDestroy() { ReleaseInstance(this, Instance); }

bool LevelsDistributor::LoadLists(std::string_view settingsPath) {
  auto settings = engine::Resources::Load<LevelsDistributorSettings>(settingsPath);
  if (!settings) return false;
  bool ok = true;
  levelsDistributions.clear();
  for (const std::string& path : settings->levelsDistributions) {
    auto bucket = engine::Resources::Load<LevelsDistribution>(path);
    // Loading happens before this test, so one failed bucket does not keep the later ones from
    // being read.
    ok = ok && static_cast<bool>(bucket);
    levelsDistributions.push_back(bucket.asset);  // a bucket that failed stays null, keeping the numbering
  }
  vipLevels = settings->vipLevels;
  return ok;
}

bool LevelsDistributor::ValidateLists() const {
  bool ok = true;
  if (vipLevels.empty()) {
    engine::Log::Error("Levels distributor: the VIP level list is empty.");
    ok = false;
  }
  if (levelsDistributions.empty()) {
    engine::Log::Error("Levels distributor: there is no level bucket.");
    ok = false;
  }
  // A bucket left null by a failed load is reported like one without cycling levels. Missing
  // onboarding levels are no error, since the cycling ones then start at index 0.
  for (size_t i = 0; i < levelsDistributions.size(); ++i)
    if (!levelsDistributions[i] || levelsDistributions[i]->cyclingLevels.empty()) {
      engine::Log::Error("Levels distributor: bucket " + std::to_string(i) + " has no cycling levels.");
      ok = false;
    }
  return ok;
}

std::shared_ptr<Level> LevelsDistributor::GetLevel(LevelType levelType, int32_t levelDistribution,
                                                   int32_t levelIndex) const {
  if (levelIndex < 0) levelIndex = 0;  // the counters start at 1; a negative index has no level of its own
  if (levelType == LevelType::LevelVIP) {
    if (vipLevels.empty()) {
      engine::Log::Error("Levels distributor: no VIP level to play, the list is empty.");
      return nullptr;
    }
    // The index wraps round the list: with three VIP levels, index 4 gives 4 % 3 = 1, the second
    // one.
    return Read(vipLevels[static_cast<size_t>(levelIndex) % vipLevels.size()], "the VIP list");
  }
  if (levelsDistributions.empty()) {
    engine::Log::Error("Levels distributor: no standard level to play, there is no bucket.");
    return nullptr;
  }
  int32_t last = static_cast<int32_t>(levelsDistributions.size()) - 1;
  // A bucket number outside the list moves to the nearest end: with four buckets, 7 becomes 3 and
  // -1 becomes 0. The empty check above matters here, as clamp needs an upper bound no lower than
  // 0.
  int32_t bucketIndex = std::clamp(levelDistribution, 0, last);
  const auto& bucket = levelsDistributions[static_cast<size_t>(bucketIndex)];
  const std::string where = "bucket " + std::to_string(bucketIndex);
  size_t n = bucket ? bucket->onboardingLevels.size() : 0;
  if (bucket && static_cast<size_t>(levelIndex) < n)
    return Read(bucket->onboardingLevels[static_cast<size_t>(levelIndex)], where);
  // A bucket with onboarding levels but no cycling ones still serves those first, and fails only
  // from index n on.
  if (!bucket || bucket->cyclingLevels.empty()) {
    engine::Log::Error("Levels distributor: " + where + " has no cycling level for index " +
                       std::to_string(levelIndex) + ".");
    return nullptr;
  }
  // With five onboarding and three cycling levels, index 9 gives (9 - 5) % 3 = 1. Indices below n
  // have already returned, so the unsigned subtraction cannot wrap.
  return Read(bucket->cyclingLevels[(static_cast<size_t>(levelIndex) - n) % bucket->cyclingLevels.size()], where);
}

}  // namespace Main::CoreModule
