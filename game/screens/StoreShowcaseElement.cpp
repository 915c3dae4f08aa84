/*
 * Draws one store cell in two separate steps and reports its press. Setup stores the kind and id,
 * finds the picture and chooses its material from the player's items; SetBackground draws a state
 * that the caller has already worked out. SelectElement sends the stored kind and id, so Setup has
 * to run before a press names the right item.
 */
#include "game/screens/StoreShowcaseElement.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/screens/Store.h"

namespace Main::UIModule {

using CoreModule::ItemType;

namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void StoreShowcaseElement::Setup(ElementType elementType, int32_t elementId) {
  type = elementType;
  id = elementId;
  const bool hand = type == ElementType::Hand;
  // The kind goes with the id because treats and hands are looked up in separate catalogues, so an
  // id alone does not name an item.
  const CoreModule::ItemInfo item{hand ? ItemType::Hand : ItemType::Glacette, id};
  std::shared_ptr<engine::Sprite> sprite;
  if (hand) {
    // An id without data leaves the sprite null, and that null still replaces the picture of the
    // item the cell showed before.
    if (const CoreModule::HandData* data = CoreModule::HandsDataDistributor::GetHandData(id)) sprite = data->UISprite();
  } else if (const CoreModule::GlacetteData* data = CoreModule::GlacettesDataDistributor::GetGlacetteData(id)) {
    sprite = data->UISprite();
  }
  const bool owned =
      Contains(hand ? CoreModule::PlayerInfo::UnlockedHands() : CoreModule::PlayerInfo::UnlockedGlacettes(), id);
  const std::vector<CoreModule::ItemInfo> waiting = CoreModule::PlayerInfo::ItemsReadyToUnlock();
  const bool shown = owned || std::find(waiting.begin(), waiting.end(), item) != waiting.end();
  // The kind and id are already stored, so a cell without an image still sends the right item when
  // pressed.
  if (!showcasedElementImage) return;
  showcasedElementImage->SetSprite(std::move(sprite));
  // Copies the material's values into the image's own material, so the shared one stays unchanged;
  // if the chosen one is not set, the look stays as it was.
  if (const std::shared_ptr<engine::Material>& material = shown ? showcaseEnabledMaterial : showcaseDisabledMaterial)
    showcasedElementImage->material() = *material;
}

void StoreShowcaseElement::SetBackground(ShowcaseBackground background) {
  background_ = background;
  // Both badges go off first, so a cell that moves from ad ready to not ready, or stops waiting,
  // keeps no old badge.
  if (rvOverlayAdReadyObject) rvOverlayAdReadyObject->SetActive(false);
  if (rvOverlayAdNotReadyObject) rvOverlayAdNotReadyObject->SetActive(false);
  std::shared_ptr<engine::Sprite> sprite;
  switch (background) {
    case ShowcaseBackground::Selected: sprite = backgroundSelectedSprite; break;
    case ShowcaseBackground::Unlocked: sprite = backgroundUnlockedSprite; break;
    case ShowcaseBackground::Locked: sprite = backgroundLockedSprite; break;
    case ShowcaseBackground::LockedBehindRVAdReady:
      sprite = backgroundLockedBehindRVSprite;
      if (rvOverlayAdReadyObject) rvOverlayAdReadyObject->SetActive(true);
      break;
    case ShowcaseBackground::LockedBehindRVAdNotReady:
      // Without a video to show, the cell looks locked; only its badge tells it waits.
      sprite = backgroundLockedSprite;
      if (rvOverlayAdNotReadyObject) rvOverlayAdNotReadyObject->SetActive(true);
      break;
  }
  if (backgroundImage) backgroundImage->SetSprite(std::move(sprite));
}

void StoreShowcaseElement::SelectElement() {
  if (Store::Instance) Store::Instance->OnElementSelected(type, id);
}

}  // namespace Main::UIModule
