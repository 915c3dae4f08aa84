#pragma once
// The store's treats tab: the paged cells of every catalogue treat and, above them, the equipped treat
// (or the one just won) turning in its display colours, banded by a small colour map.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
class RectTransform;
class Texture2D;
class Transform;
}  // namespace engine

namespace Main::UIModule {

class ItemPreview;
class StoreShowcaseElement;
class StoreShowcaseElementsGroupScroller;

class StoreGlacettes : public engine::Behaviour {
 public:
  static constexpr engine::Vector2 PreviewPosition{0.0f, 850.0f};
  static constexpr engine::Vector2 CenteredPreviewPosition{0.0f, 150.0f};
  static constexpr float CenteredPreviewScale = 1.3f;

  // Scene settings.
  engine::GameObject* content = nullptr;
  StoreShowcaseElementsGroupScroller* scroller = nullptr;
  /// Cell i shows treat i.
  std::vector<StoreShowcaseElement*> showcaseElements;
  engine::RectTransform* showcaseContentTransform = nullptr;
  /// Draws the preview: its camera, stage and turning axis.
  ItemPreview* preview = nullptr;
  int32_t juiceMapResolution = 64;

  void ResetAndShow();
  void Hide();
  /// The equipped treat at the preview's resting place.
  void ResetMainShowcase();
  /// That treat, larger and lower, for one just won.
  void CenterShowcase(int32_t id);
  void ResetShowcaseElementsBackgrounds();
  void ShowcaseGlacette(int32_t id);
  /// Bands of the colours from the bottom up, each ending at its level (0..1).
  void UpdateJuiceMap(const std::vector<engine::Color>& colors, const std::vector<float>& levels);

  const std::shared_ptr<engine::Texture2D>& JuiceMap() const { return juiceMap; }
  engine::MeshFilter* MainShowcaseMeshFilter() const { return mainShowcaseMeshFilter; }
  engine::MeshRenderer* MainShowcaseMeshRenderer() const { return mainShowcaseMeshRenderer; }
  engine::Transform* MainShowcaseRotator() const;

  void Awake() override;

 private:
  engine::MeshFilter* mainShowcaseMeshFilter = nullptr;
  engine::MeshRenderer* mainShowcaseMeshRenderer = nullptr;
  std::shared_ptr<engine::Texture2D> juiceMap;
};

}  // namespace Main::UIModule
