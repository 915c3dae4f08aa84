/*
 * Refreshes a store tab in a fixed order: content is activated, the scroller reset, cells set up,
 * then backgrounds and the preview follow from the equipped id. The catalogue, ownership and the
 * showing of an item come from a subclass through the virtual methods. CenterShowcase changes the
 * preview's place and scale, and ResetMainShowcase puts both back.
 */
#include "game/screens/StoreShowcaseTab.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/Store.h"
#include "game/screens/StoreShowcaseElement.h"
#include "game/screens/StoreShowcaseElementsGroupScroller.h"

namespace Main::UIModule {

namespace {

// Without a store to ask, waiting cells offer their video.
bool StoreAdReady() {
  // With a store present, a waiting cell counts as ready in any configuration but
  // RewardedAdNotReady.
  return !Store::Instance || Store::Instance->StoreConfiguration() != StoreConfiguration::RewardedAdNotReady;
}

}  // namespace

ShowcaseBackground StoreShowcaseTab::BackgroundFor(bool equipped, bool owned, bool waiting, bool adReady) {
  if (equipped) return ShowcaseBackground::Selected;
  if (owned) return ShowcaseBackground::Unlocked;
  if (waiting)
    return adReady ? ShowcaseBackground::LockedBehindRVAdReady : ShowcaseBackground::LockedBehindRVAdNotReady;
  return ShowcaseBackground::Locked;
}

void StoreShowcaseTab::ResetAndShow() {
  if (content) content->SetActive(true);
  if (scroller) scroller->Reset();
  // Bounds the loop by both lists: with 9 items and 12 cells, cells 0 to 8 are set up and the last
  // three keep what they had.
  const int32_t count = std::min(ItemsCount(), static_cast<int32_t>(showcaseElements.size()));
  for (int32_t i = 0; i < count; ++i)
    if (StoreShowcaseElement* cell = showcaseElements[static_cast<size_t>(i)]) cell->Setup(Kind(), i);
  ResetShowcaseElementsBackgrounds();
  ResetMainShowcase();
}

void StoreShowcaseTab::Hide() {
  if (content) content->SetActive(false);
}

void StoreShowcaseTab::ResetMainShowcase() {
  PlacePreview(PreviewPosition, 1.0f);
  Showcase(EquippedId());
}

void StoreShowcaseTab::CenterShowcase(int32_t id) {
  PlacePreview(CenteredPreviewPosition, CenteredPreviewScale);
  Showcase(id);
}

void StoreShowcaseTab::ResetShowcaseElementsBackgrounds() {
  // Equipped id, owned ids and ad readiness are read once, so all cells are judged by the same
  // state.
  const int32_t equipped = EquippedId();
  const std::vector<int32_t> owned = OwnedIds();
  const bool adReady = StoreAdReady();
  for (size_t i = 0; i < showcaseElements.size(); ++i) {
    StoreShowcaseElement* cell = showcaseElements[i];
    if (!cell) continue;
    const auto id = static_cast<int32_t>(i);
    const bool isOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
    // Whether it waits matters only for a cell that is neither equipped nor owned.
    const bool waiting = id != equipped && !isOwned && IsWaiting(id);
    cell->SetBackground(BackgroundFor(id == equipped, isOwned, waiting, adReady));
  }
}

engine::Transform* StoreShowcaseTab::MainShowcaseRotator() const { return preview ? preview->Rotator() : nullptr; }

void StoreShowcaseTab::PlacePreview(engine::Vector2 position, float scale) {
  // Without the rectangle the preview stays where it is, though the callers still go on to
  // Showcase.
  if (!showcaseContentTransform) return;
  showcaseContentTransform->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
  showcaseContentTransform->SetAnchoredPosition(position);
}

}  // namespace Main::UIModule
