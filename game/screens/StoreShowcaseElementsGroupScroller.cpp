/*
 * Turns a free horizontal scroll into whole pages and fades a row of dots to mark the current one.
 * Start sizes the content and lays out the pages; after that, currentPage is the shared target.
 * Drag events choose it, and Update moves the view toward it whenever no drag is under way. Scroll
 * positions are normalized: 0 is the first page and 1 the last.
 */
#include "game/screens/StoreShowcaseElementsGroupScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Main::UIModule {

namespace {

// The normalized scroll position that shows page p whole.
float PagePosition(int32_t page, int32_t pagesCount) {
  // With 5 pages, page 1 sits at 1/4 = 0.25; a single page would divide by zero, so it gets 0.
  return pagesCount > 1 ? static_cast<float>(page) / static_cast<float>(pagesCount - 1) : 0.0f;
}

}  // namespace

int32_t StoreShowcaseElementsGroupScroller::PageAt(float normalizedPosition, int32_t pagesCount) {
  if (pagesCount <= 1) return 0;
  const float last = static_cast<float>(pagesCount - 1);
  // Halves go to the even page (the default rounding mode); an overscrolled view stays on its end page.
  const float page = std::nearbyint(normalizedPosition * last);
  // NaN is caught first because clamp would let it through and casting it to an integer is
  // undefined. With 5 pages, position 1.2 rounds to 5 and is clamped to 4.
  return static_cast<int32_t>(std::isnan(page) ? 0.0f : std::clamp(page, 0.0f, last));
}

int32_t StoreShowcaseElementsGroupScroller::PageAfterDrag(float normalizedPosition, float velocity,
                                                          int32_t pagesCount) {
  const int32_t page = PageAt(normalizedPosition, pagesCount);
  // A slow release, or a lone page, settles on the nearest page.
  if (pagesCount < 2 || std::fabs(velocity) < SwipeSpeed) return page;
  const float own = PagePosition(page, pagesCount);
  // The content moves left, toward later pages, when the velocity is negative. A swipe turns a page
  // only once the view is past the nearest page's own position in the swipe's direction.
  if (velocity <= 0.0f) return page < pagesCount - 1 && normalizedPosition >= own ? page + 1 : page;
  // With 5 pages, a view at 0.2 is nearest page 1, whose own position is 0.25. A fast swipe back
  // goes to page 0, while a fast swipe forward from there only settles on page 1.
  return page > 0 && normalizedPosition <= own ? page - 1 : page;
}

void StoreShowcaseElementsGroupScroller::Start() {
  if (!contentRectTransform) return;
  // Counted once, so the pages must be children of the content before Start runs.
  pagesCount = static_cast<int32_t>(contentRectTransform->transform().childCount());
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  canvasWidth = canvas ? canvas->rectTransform().rect().width : 0.0f;
  contentRectTransform->SetSizeWithCurrentAnchors(0, canvasWidth * static_cast<float>(pagesCount));
  for (int32_t i = 0; i < pagesCount; ++i) {
    engine::Transform* child = contentRectTransform->transform().GetChild(i);
    auto* page = child ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!page) continue;
    // Each page is centred in its own canvas-wide slot: at width 1000 the centres are 500, 1500,
    // 2500. The height is kept.
    page->SetAnchoredPosition(
        engine::Vector2(canvasWidth * static_cast<float>(i) + canvasWidth * 0.5f, page->anchoredPosition().y));
  }
}

void StoreShowcaseElementsGroupScroller::Reset() {
  currentPage = 0;
  isDragged = false;
  if (scrollRect) {
    scrollRect->SetHorizontalNormalizedPosition(0.0f);
    scrollRect->SetVelocity(engine::Vector2::zero);
  }
  // A step of 1 covers the whole alpha range, so the dots jump to the first page instead of
  // fading.
  UpdateIndicators(1.0f);
}

void StoreShowcaseElementsGroupScroller::Update() {
  const float dt = engine::Time::deltaTime();
  if (!isDragged && scrollRect) {
    const float now = scrollRect->horizontalNormalizedPosition();
    // The rate applies to the normalized position, so one page is a shorter way when there are
    // more of them: 0.5 with 3 pages, 0.25 with 5.
    const float next = engine::Mathf::MoveTowards(now, PagePosition(currentPage, pagesCount), SnapRate * dt);
    if (next != now) scrollRect->SetHorizontalNormalizedPosition(next);
    // Stops leftover inertia from pulling against the snap on every frame without a drag.
    scrollRect->SetVelocity(engine::Vector2::zero);
  }
  UpdateIndicators(IndicatorRate * dt);
}

int32_t StoreShowcaseElementsGroupScroller::GetPageMatchingScrollRectPosition() const {
  return PageAt(scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.0f, pagesCount);
}

void StoreShowcaseElementsGroupScroller::UpdateIndicators(float step) {
  for (size_t i = 0; i < pageIndicators.size(); ++i) {
    engine::Image* dot = pageIndicators[i];
    // An empty entry is skipped but keeps its index, so dot i still stands for page i.
    if (!dot) continue;
    const float target = static_cast<int32_t>(i) == currentPage ? 1.0f : 0.0f;
    dot->SetColor(engine::Color(1.0f, 1.0f, 1.0f, engine::Mathf::MoveTowards(dot->color().a, target, step)));
  }
}

void StoreShowcaseElementsGroupScroller::OnBeginDrag(engine::PointerEventData&) { isDragged = true; }

void StoreShowcaseElementsGroupScroller::OnDrag(engine::PointerEventData&) {
  isDragged = true;
  // Following the nearest page during the drag lets the dots change before release.
  currentPage = GetPageMatchingScrollRectPosition();
}

void StoreShowcaseElementsGroupScroller::OnEndDrag(engine::PointerEventData&) {
  isDragged = false;
  // The release speed has to be read here, because the next Update without a drag sets it to zero.
  const float velocity = scrollRect ? scrollRect->velocity().x : 0.0f;
  currentPage = PageAfterDrag(scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.0f, velocity, pagesCount);
}

}  // namespace Main::UIModule
