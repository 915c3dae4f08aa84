#pragma once
// The store's treats tab: the paged cells of every catalogue treat and, above them, the equipped treat
// (or the one just won) turning, coloured in bands by a small colour map of its display colours.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/screens/StoreShowcaseTab.h"

namespace engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace Main::UIModule {

class StoreGlacettes : public StoreShowcaseTab {
 public:
  /// Rows of the colour map; read when the tab wakes.
  int32_t juiceMapResolution = 64;

  void ShowcaseGlacette(int32_t id);
  /// Bands of the colours from the bottom up, band k ending at levels[k] (0..1).
  void UpdateJuiceMap(const std::vector<engine::Color>& colors, const std::vector<float>& levels);

  const std::shared_ptr<engine::Texture2D>& JuiceMap() const { return juiceMap; }
  /// The shown treat's body, or null.
  engine::MeshFilter* MainShowcaseMeshFilter() const { return mainShowcaseMeshFilter.get(); }
  engine::MeshRenderer* MainShowcaseMeshRenderer() const { return mainShowcaseMeshRenderer.get(); }

  void Awake() override;

 protected:
  ElementType Kind() const override;
  int32_t ItemsCount() const override;
  int32_t EquippedId() const override;
  std::vector<int32_t> OwnedIds() const override;
  bool IsWaiting(int32_t id) const override;
  void Showcase(int32_t id) override { ShowcaseGlacette(id); }

 private:
  void EnsureJuiceMap();
  void Colour(engine::GameObject& model);

  int32_t showcasedId_ = 0;
  engine::Ref<engine::MeshFilter> mainShowcaseMeshFilter;
  engine::Ref<engine::MeshRenderer> mainShowcaseMeshRenderer;
  std::shared_ptr<engine::Texture2D> juiceMap;
};

}  // namespace Main::UIModule
