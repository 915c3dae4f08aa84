#include "game/screens/StoreShowcaseElementsGroupScroller.h"

namespace Main::UIModule {

void StoreShowcaseElementsGroupScroller::Reset() {
  currentPage = 0;
  isDragged = false;
}

int32_t StoreShowcaseElementsGroupScroller::PageAt(float, int32_t) { return 0; }

int32_t StoreShowcaseElementsGroupScroller::PageAfterDrag(float, float, int32_t) { return 0; }

void StoreShowcaseElementsGroupScroller::Start() {}

void StoreShowcaseElementsGroupScroller::Update() {}

void StoreShowcaseElementsGroupScroller::OnBeginDrag(engine::PointerEventData&) { isDragged = true; }

void StoreShowcaseElementsGroupScroller::OnDrag(engine::PointerEventData&) { isDragged = true; }

void StoreShowcaseElementsGroupScroller::OnEndDrag(engine::PointerEventData&) { isDragged = false; }

int32_t StoreShowcaseElementsGroupScroller::GetPageMatchingScrollRectPosition() const { return 0; }

void StoreShowcaseElementsGroupScroller::UpdateIndicators(float) {}

}  // namespace Main::UIModule
