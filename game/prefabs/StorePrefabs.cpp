/*
 * Sets the store up in two steps. CreateStore makes the root with its components and tab colours
 * and gives Store a pointer to BuildStoreContent; calling that builder then creates the visible
 * parts and writes pointers to them back into the same Store. The builder adds its parts from back
 * to front: background, starburst, tabs and buttons, tutorial, tap blocker and finally the
 * item-unlocked overlay, so its calls can't be reordered freely.
 */
#include "game/prefabs/StorePrefabs.h"

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/prefabs/StoreButtonPrefabs.h"
#include "game/prefabs/StoreShowcasePrefabs.h"
#include "game/screens/CoinsLockableButton.h"
#include "game/screens/ShopRVLockableButton.h"
#include "game/screens/Store.h"
#include "game/screens/TimedReward.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;

namespace {

// Per tab: the background's top and bottom colours and the rays behind the preview.
const Color GlacettesTop(1.0f, 0.8f, 0.88f, 1.0f);
const Color GlacettesBottom(0.78f, 0.66f, 0.98f, 1.0f);
const Color GlacettesRays(1.0f, 0.95f, 0.72f, 0.75f);
const Color HandsTop(0.72f, 0.92f, 1.0f, 1.0f);
const Color HandsBottom(0.64f, 0.9f, 0.76f, 1.0f);
const Color HandsRays(1.0f, 1.0f, 1.0f, 0.7f);

const Color TabPlate(0.55f, 0.42f, 0.78f, 1.0f);
const Color CloseButtonColor(0.98f, 0.5f, 0.6f, 1.0f);
const Vector2 TabSize(340, 120);

// Soft rays fading out from the middle, white so each tab tints them its own way.
std::shared_ptr<engine::Sprite> StarburstSprite() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "store-starburst", 512,
      [](float u, float v) {
        constexpr int Rays = 14;
        const float x = u - 0.5f, y = v - 0.5f;
        // The angle from atan2, -PI to PI, becomes a share of a full turn from 0 to 1. Times 14,
        // its fraction restarts for each ray, and keeping fractions below 0.5 makes rays and gaps
        // equally wide, about 12.9 degrees each.
        const float turn = (std::atan2(y, x) + engine::Mathf::PI) / (2.0f * engine::Mathf::PI);
        const float phase = turn * Rays - std::floor(turn * Rays);
        return x * x + y * y < 0.25f && phase < 0.5f;
      },
      [](float u, float v) {
        // Doubled so that r is 0 in the middle and 1 at the circle's rim; halfway out, at u = 0.75
        // and v = 0.5, the alpha is 0.5.
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        return Color(1.0f, 1.0f, 1.0f, std::max(0.0f, 1.0f - r));
      });
  return sprite;
}

// Gives the tab's mark back through the overlay parameter, here a field of the Store, and returns
// the button so that the caller can attach the click. Both marks start hidden.
engine::Button* TabButton(GameObject& content, const char* name, const char* caption, Vector2 pos,
                          GameObject*& overlay) {
  engine::Button* button = UI::LabelledButton(content, name, caption, pos, TabSize, TabPlate);
  UI::Caption(*button)->SetFontSize(52);
  UI::Caption(*button)->SetOutline(ScreenArt::TitleOutline, 3.0f);
  // The active tab's mark: a bright bar under its caption.
  engine::Image* bar =
      ScreenArt::Picture(button->gameObject(), "ActiveTab", engine::SpriteRegistry::RoundedRect(280, 16, 8),
                         Vector2(0, -44), Vector2(280, 16), Color::white);
  overlay = &bar->gameObject();
  overlay->SetActive(false);
  return button;
}

}  // namespace

UIModule::Store* CreateStore(GameObject& screen) {
  GameObject& root = UI::Stretched(screen, "Store")->gameObject();
  // Added before Store, so it is already on the object when the Store component arrives.
  root.AddComponent<CoreModule::TimedReward>();
  auto* store = root.AddComponent<UIModule::Store>();
  store->storeGlacettesBackground = {GlacettesTop, GlacettesBottom};
  store->storeHandsBackground = {HandsTop, HandsBottom};
  store->glacetteShowcaseStarburstColor = GlacettesRays;
  store->handShowcaseStarburstColor = HandsRays;
  // Only the function is stored here; no content exists until it is called with this store.
  store->buildContent = BuildStoreContent;
  return store;
}

void BuildStoreContent(UIModule::Store& store) {
  GameObject& root = store.gameObject();
  GameObject& content = UI::Stretched(root, "Content")->gameObject();
  // Switched off before it is filled, so the parts are put together out of sight.
  content.SetActive(false);
  store.content = &content;

  // Opaque and a raycast target: the pre-game screen behind takes no taps while the store is up.
  store.backgroundImage = UI::Backdrop(content, "Background", Color::white);
  store.showcaseStarburstImage =
      ScreenArt::Picture(content, "Starburst", StarburstSprite(), Vector2(0, 400), Vector2(1000, 1000));

  const StoreTabs tabs = CreateStoreTabs(content);
  store.storeGlacettes = tabs.glacettes;
  store.storeHands = tabs.hands;

  engine::Button* close =
      UI::LabelledButton(content, "CloseButton", "X", Vector2(-470, 860), Vector2(120, 120), CloseButtonColor);
  UI::Caption(*close)->SetFontSize(72);
  UI::Caption(*close)->SetOutline(ScreenArt::TitleOutline, 3.0f);
  close->onClick.Add(&store, &UIModule::Store::HideStore);
  // The call fills glacettesTabOverlay by reference and the click is attached to the button it
  // returns; the hands tab works the same way.
  TabButton(content, "GlacettesTab", "GLACETTES", Vector2(-190, 780), store.glacettesTabOverlay)
      ->onClick.Add(&store, &UIModule::Store::ShowGlacettesMenu);
  TabButton(content, "HandsTab", "HANDS", Vector2(190, 780), store.handsTabOverlay)
      ->onClick.Add(&store, &UIModule::Store::ShowHandsMenu);

  // Before the tutorial, whose shades and hand have to lie over these buttons.
  const StoreUnlockButtons buttons = CreateStoreUnlockButtons(content);
  store.unlockRVButton = buttons.rv;
  store.unlockCoinsButton = buttons.coins;
  CreateTutorialCoinsUnlock(content);

  // Over everything in the store while its video is under way; clear, it only eats the taps.
  engine::Image* blocker = UI::Backdrop(content, "RaycastBlocker", Color(0, 0, 0, 0));
  store.raycastBlockerOverlay = &blocker->gameObject();
  store.raycastBlockerOverlay->SetActive(false);

  // Parented to the root instead of the content and made last, so it lies above the tap blocker
  // and doesn't depend on the content being active.
  store.itemUnlockedShowcase = CreateItemUnlockedShowcase(root);
}

}  // namespace Main::Prefabs
