#pragma once
// Pages of a tab's cells across a horizontal scroll view, one screen wide each: the view settles on the
// current page when let go, a fast swipe turns one page, and a row of dots shows where the view is.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Main::UIModule {

class StoreShowcaseElementsGroupScroller : public engine::Behaviour,
                                           public engine::IBeginDragHandler,
                                           public engine::IDragHandler,
                                           public engine::IEndDragHandler {
 public:
  /// Content units per second above which a drag that ends turns a page.
  static constexpr float SwipeSpeed = 800.0f;
  static constexpr float SnapRate = 3.5f;
  static constexpr float IndicatorRate = 14.0f;

  // Scene settings.
  engine::RectTransform* contentRectTransform = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  std::vector<engine::Image*> pageIndicators;

  /// Back to the first page at once.
  void Reset();

  /// The page nearest the view's normalized position (halves to the even page).
  static int32_t PageAt(float normalizedPosition, int32_t pagesCount);
  /// The page an end of drag settles on, from the page under the view, the position and the speed.
  static int32_t PageAfterDrag(float normalizedPosition, float velocity, int32_t pagesCount);

  int32_t CurrentPage() const { return currentPage; }
  int32_t PagesCount() const { return pagesCount; }
  bool IsDragged() const { return isDragged; }

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  int32_t GetPageMatchingScrollRectPosition() const;
  void UpdateIndicators(float step);

  int32_t pagesCount = 0;
  bool isDragged = false;
  float canvasWidth = 0.0f;
  int32_t currentPage = 0;
};

}  // namespace Main::UIModule
