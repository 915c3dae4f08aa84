#pragma once
// The level's treat pool: every treat the run can need is made, inactive, once the level is unpacked
// (one per stackable collectable then active, plus the starting treat), and handed out in the order it
// was made. One per level scene.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Glacette;

class GlacettesDistributor : public engine::Behaviour {
 public:
  /// The treat template the pool instances.
  static constexpr std::string_view GlacettePrefabPath = "Prefabs/Core/Glacette/glacette";
  static inline GlacettesDistributor* Instance = nullptr;
  /// Raised once the pool has been filled for the level.
  static inline engine::Event<> GlacettesGenerated;

  int32_t TotalGlacettesGenerated() const { return totalGlacettesGenerated_; }
  void SetTotalGlacettesGenerated(int32_t value) { totalGlacettesGenerated_ = value; }
  int32_t Count() const { return static_cast<int32_t>(glacettes.size()); }

  /// The first pooled treat, made active and no longer pooled. A pool run dry (a collectable made
  /// after the level was unpacked) makes one more treat on the spot; null only without a template.
  Glacette* GetGlacette();

  GlacettesDistributor();
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelUnpacked();
  Glacette* MakeGlacette();

  std::vector<Glacette*> glacettes;
  int32_t totalGlacettesGenerated_ = 0;
};

}  // namespace Main::CoreModule
