#pragma once
// Paints sky and runway with the colours of a zone: the regular zones change every five levels
// reached, a level may bring its own zone, and VIP levels always use the gold zone. Applies on wake
// and again whenever the remote values arrive.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "game/content/levels/Zone.h"

namespace engine {
class Material;
class Texture;
class Texture2D;
}  // namespace engine

namespace Main::CoreModule {

/// The zone colours a level scene ships with (data asset "Settings/zones").
struct ZoningSettings {
  std::vector<Zone> zones;
  Zone goldLevelZone;
};
void from_json(const nlohmann::json& j, ZoningSettings& settings);

class ZoningHandler : public engine::Behaviour {
 public:
  /// Reads the level info's zone override, so it wakes after it.
  static constexpr int ExecutionOrder = -700;
  static constexpr int32_t LevelsPerZone = 5;

  // Scene settings.
  /// Two pixels across: runway body colours A and B, sampled by the runway's material.
  std::shared_ptr<engine::Texture2D> runwayMap;
  std::shared_ptr<engine::Material> skyboxMat;
  std::shared_ptr<engine::Material> runwayEdgeMat;
  /// The regular zones in order.
  std::vector<Zone> zones;
  Zone goldLevelZone;
  /// Reflection maps by the resource path a zone names; a zone without a path uses the sky's.
  std::map<std::string, std::shared_ptr<engine::Texture>> reflectionMaps;

  /// Index of the regular zone for a level counter: floor((levelReached - 1) / 5) cycling through
  /// zoneCount zones, 0 with zoning off. A counter below 1 counts as 1; zoneCount must be positive.
  static int32_t ZoneIndex(int32_t levelReached, int32_t zoneCount, bool zoningEnabled);
  /// The zone this level uses: regular, then the level's own, then gold on VIP levels; none when the
  /// zone list is empty and neither of the others applies.
  std::optional<Zone> ChooseZone() const;
  /// Applies the chosen zone to the sky, the runway map, the edge and the reflections.
  void UpdateColors();

  ZoningHandler();
  void Awake() override;

 private:
  void Apply(const Zone& zone);
};

}  // namespace Main::CoreModule
