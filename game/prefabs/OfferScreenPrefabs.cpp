#include "game/prefabs/OfferScreenPrefabs.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/OfferArt.h"
#include "game/prefabs/PrefabTable.h"
#include "game/screens/AdNotReadyNotice.h"
#include "game/screens/AdWatcher.h"
#include "game/screens/PowerUpRVButton.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using UIModule::AdWatcher;

const Color TextOutline(0.45f, 0.3f, 0.5f, 1.0f);

engine::Image* Icon(GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vector2 pos,
                    Vector2 size) {
  auto* image = UI::Placed(parent, name, pos, size)->gameObject().AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetRaycastTarget(false);
  return image;
}

// White with the game's soft outline, so it reads on any panel colour.
engine::Text* OutlinedLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                            Vector2 pos, Vector2 size) {
  engine::Text* label = UI::Label(parent, name, text, fontSize, pos, size);
  label->SetColor(Color::white);
  label->SetOutline(TextOutline, 3.0f);
  return label;
}

// An invisible element over the whole screen, above every panel, that swallows every touch.
void BuildRaycastBlocker(GameObject& root) {
  UI::MakeCanvas(root, RaycastBlockerSortingOrder);
  UI::Backdrop(root, "Blocker", Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// A short message in the upper middle of the screen that plays its own appearance when activated.
void BuildAdNotReady(GameObject& root) {
  UI::MakeCanvas(root, AdNotReadySortingOrder);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);  // a message, not a wall: taps go on to the panels below
  engine::RectTransform* box = UI::Placed(root, "Message", Vector2(0, 360), Vector2(760, 150));
  auto* background = box->gameObject().AddComponent<engine::Image>();
  background->SetSprite(engine::SpriteRegistry::RoundedRect(760, 150, 60.0f));
  background->SetColor(Color(0.42f, 0.36f, 0.55f, 0.92f));
  OutlinedLabel(box->gameObject(), "Text", "Video not ready yet", 56, Vector2(0, 0), Vector2(720, 130));
  auto* notice = root.AddComponent<UIModule::AdNotReadyNotice>();
  notice->message = box;
  notice->group = group;
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {{AdWatcher::RaycastBlockerPath, BuildRaycastBlocker},
                                      {AdWatcher::AdNotReadyPath, BuildAdNotReady}};
  return entries;
}

// A round pastel button with the magnet and the video badge, low on the right, clear of the runner.
void CreateMagnetButton(GameObject& screen) {
  const Vector2 size(240, 240);
  engine::RectTransform* rt = UI::Placed(screen, "PowerUpRVButton", Vector2(-170, 620), size, Vector2(1.0f, 0.0f));
  GameObject& go = rt->gameObject();
  auto* face = go.AddComponent<engine::Image>();
  face->SetSprite(engine::SpriteRegistry::Circle(240));
  face->SetColor(Color(0.55f, 0.8f, 1.0f, 1.0f));
  Icon(go, "Magnet", OfferArt::Magnet(), Vector2(0, 0), Vector2(170, 170));
  Icon(go, "VideoBadge", OfferArt::VideoBadge(), Vector2(84, 84), Vector2(96, 96));
  go.AddComponent<engine::CanvasGroup>();
  auto* button = go.AddComponent<engine::Button>();
  auto* offer = go.AddComponent<UIModule::PowerUpRVButton>();
  button->onClick.Add(offer, &UIModule::PowerUpRVButton::OnClick);
}

}  // namespace

void RegisterOfferScreenPrefabs() { Entries().Register(); }

void CreatePreGameOffers(GameObject& screen) { CreateMagnetButton(screen); }

}  // namespace Main::Prefabs
