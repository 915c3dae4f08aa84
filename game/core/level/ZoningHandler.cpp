/*
 * Picks one zone and writes its colours into two materials, a small texture and the render
 * settings. UpdateColors asks ChooseZone for the zone and passes it to Apply, or changes nothing
 * when there is none. Each run chooses afresh from the counters and flags of that moment, so the
 * zone can change when the remote values arrive after the scene has woken.
 */
#include "game/core/level/ZoningHandler.h"
#include "engine/core/Json.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/content/levels/Level.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/app/AppController.h"
#include "game/core/level/LevelInfo.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

// at() throws on a missing key, so an asset without either entry fails to read instead of giving
// an empty zone list or a default gold zone.
void from_json(const nlohmann::json& j, ZoningSettings& settings) {
  settings.zones = j.at("zones").get<std::vector<Zone>>();
  settings.goldLevelZone = j.at("goldLevelZone").get<Zone>();
}

int32_t ZoningHandler::ZoneIndex(int32_t levelReached, int32_t zoneCount, bool zoningEnabled) {
  if (!zoningEnabled || zoneCount <= 0) return 0;
  // Levels 1 to 5 give 0 and 6 to 10 give 1. With 3 zones, level 16 gives 15 / 5 = 3, which wraps
  // round to zone 0.
  const int32_t zone = (std::max(levelReached, 1) - 1) / LevelsPerZone;
  return zone % zoneCount;  // both non-negative, so the index is too
}

std::optional<Zone> ZoningHandler::ChooseZone() const {
  std::optional<Zone> chosen;
  if (!zones.empty()) {
    const auto count = static_cast<int32_t>(zones.size());
    chosen =
        zones[static_cast<size_t>(ZoneIndex(PlayerInfo::LevelReached(), count, RemoteConfigsTracker::ZoningEnabled))];
  }
  // Each later source overwrites the earlier one, so the order of these tests is the priority, and
  // the VIP test has to stay last.
  if (LevelInfo::Instance && LevelInfo::Instance->OverrideZone()) chosen = LevelInfo::Instance->Zone();
  if (AppController::LoadedLevelType() == LevelType::LevelVIP) chosen = goldLevelZone;
  return chosen;
}

void ZoningHandler::UpdateColors() {
  if (!LevelInfo::Instance) engine::Log::Warning("Zoning: no level info; a level's own zone cannot apply.");
  const std::optional<Zone> zone = ChooseZone();
  if (!zone) {
    engine::Log::Warning("Zoning: no regular zones are set and none other applies; the level keeps its colours.");
    return;
  }
  Apply(*zone);
}

void ZoningHandler::Apply(const Zone& zone) {
  if (skyboxMat) {
    skyboxMat->SetColor("_TopColor", zone.SkyboxTop());
    skyboxMat->SetColor("_BottomColor", zone.SkyboxBottom());
  } else {
    engine::Log::Warning("Zoning: no sky material; the sky keeps its colours.");
  }
  // Both pixels are written below, at x 0 and 1, hence the width test. Each missing target is
  // logged and skipped on its own, so the others still get their colours.
  if (runwayMap && runwayMap->width() >= 2) {
    runwayMap->SetPixel(0, 0, zone.RunwayBodyA());
    runwayMap->SetPixel(1, 0, zone.RunwayBodyB());
    runwayMap->Apply();
  } else {
    engine::Log::Warning("Zoning: no runway map of two pixels; the runway keeps its colours.");
  }
  if (runwayEdgeMat) runwayEdgeMat->SetColor("_BaseColor", zone.RunwayEdge());
  else engine::Log::Warning("Zoning: no runway edge material; the edge keeps its colour.");

  const std::string& path = zone.EnvironmentReflections();
  std::shared_ptr<engine::Texture> reflections;
  if (!path.empty()) {
    if (auto it = reflectionMaps.find(path); it != reflectionMaps.end()) reflections = it->second;
    else engine::Log::Warning("Zoning: no reflection map \"" + path + "\"; reflections come from the sky.");
  }
  // The texture is still null for an empty or unknown path. Mode and texture are set on every run,
  // so a zone without a map does not stay in the Custom mode chosen for an earlier one.
  engine::RenderSettings::SetCustomReflection(reflections);
  engine::RenderSettings::SetDefaultReflectionMode(reflections ? engine::DefaultReflectionMode::Custom
                                                               : engine::DefaultReflectionMode::Skybox);
}

void ZoningHandler::Awake() { UpdateColors(); }

ZoningHandler::ZoningHandler() {
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &ZoningHandler::UpdateColors);
}

}  // namespace Main::CoreModule
