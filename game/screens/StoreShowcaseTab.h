#pragma once
// What the store's two tabs share: the content shown and hidden with the tab, its paged cells (cell i
// shows catalogue id i), and the turning preview of the equipped item or of one just won, drawn by an
// item preview over the store's canvas.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Main::UIModule {

enum class ElementType : int32_t;
enum class ShowcaseBackground : int32_t;
class ItemPreview;
class StoreShowcaseElement;
class StoreShowcaseElementsGroupScroller;

class StoreShowcaseTab : public engine::Behaviour {
 public:
  static constexpr engine::Vector2 PreviewPosition{0.0f, 850.0f};
  static constexpr engine::Vector2 CenteredPreviewPosition{0.0f, 150.0f};
  static constexpr float CenteredPreviewScale = 1.3f;

  // Scene settings.
  engine::GameObject* content = nullptr;
  StoreShowcaseElementsGroupScroller* scroller = nullptr;
  std::vector<StoreShowcaseElement*> showcaseElements;
  /// The preview's rectangle: moved and scaled for an item just won.
  engine::RectTransform* showcaseContentTransform = nullptr;
  /// Draws the preview: its camera, stage and turning axis.
  ItemPreview* preview = nullptr;

  /// Shows the tab from its first page with every cell set up afresh.
  void ResetAndShow();
  void Hide();
  /// The equipped item at the preview's resting place.
  void ResetMainShowcase();
  /// That item, larger and lower, for one just won.
  void CenterShowcase(int32_t id);
  void ResetShowcaseElementsBackgrounds();

  /// The background of a cell: the equipped one first, then owned, then waiting for a video.
  static ShowcaseBackground BackgroundFor(bool equipped, bool owned, bool waiting, bool adReady);

  /// The transform the preview turns about its up axis.
  engine::Transform* MainShowcaseRotator() const;

 protected:
  virtual ElementType Kind() const = 0;
  virtual int32_t ItemsCount() const = 0;
  virtual int32_t EquippedId() const = 0;
  virtual std::vector<int32_t> OwnedIds() const = 0;
  virtual bool IsWaiting(int32_t id) const = 0;
  virtual void Showcase(int32_t id) = 0;

 private:
  void PlacePreview(engine::Vector2 position, float scale);
};

}  // namespace Main::UIModule
