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
#include "game/prefabs/ScreenArt.h"
#include "game/screens/AdNotReadyNotice.h"
#include "game/screens/AdWatcher.h"
#include "game/screens/PowerUpRVButton.h"
#include "game/screens/VIPLevelOffer.h"
#include "game/screens/VIPLevelOfferStarsAnimator.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using ScreenArt::OutlinedLabel;
using ScreenArt::Picture;
using UIModule::AdWatcher;

const Color TextOutline(0.45f, 0.3f, 0.5f, 1.0f);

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
  OutlinedLabel(box->gameObject(), "Text", "Video not ready yet", 56, Vector2(0, 0), Vector2(720, 130), TextOutline);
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
  Picture(go, "Magnet", OfferArt::Magnet(), Vector2(0, 0), Vector2(170, 170));
  Picture(go, "VideoBadge", OfferArt::VideoBadge(), Vector2(84, 84), Vector2(96, 96));
  go.AddComponent<engine::CanvasGroup>();
  auto* button = go.AddComponent<engine::Button>();
  auto* offer = go.AddComponent<UIModule::PowerUpRVButton>();
  button->onClick.Add(offer, &UIModule::PowerUpRVButton::OnClick);
}

// A dimmed screen with a cream window: the title, three bobbing stars, the video button and a skip.
void CreateVIPLevelOffer(GameObject& screen) {
  engine::RectTransform* root = UI::Stretched(screen, "VIPLevelOffer");
  GameObject& go = root->gameObject();
  UI::Backdrop(go, "Backdrop", Color(0.2f, 0.12f, 0.3f, 0.6f));
  engine::Image* window = UI::Window(go, "Window", Vector2(880, 1040));
  GameObject& panel = window->gameObject();

  engine::Image* ribbon =
      UI::Placed(panel, "Ribbon", Vector2(0, 380), Vector2(700, 170))->gameObject().AddComponent<engine::Image>();
  ribbon->SetSprite(engine::SpriteRegistry::RoundedRect(700, 170, 70.0f));
  ribbon->SetColor(Color(1.0f, 0.74f, 0.3f, 1.0f));
  OutlinedLabel(ribbon->gameObject(), "Title", "VIP LEVEL", 96, Vector2(0, 0), Vector2(680, 150), TextOutline);

  auto* stars = UI::Placed(panel, "Stars", Vector2(0, 170), Vector2(700, 260))
                    ->gameObject()
                    .AddComponent<UIModule::VIPLevelOfferStarsAnimator>();
  const float xs[] = {-230.0f, 0.0f, 230.0f};
  const float sides[] = {150.0f, 200.0f, 150.0f};
  for (int i = 0; i < 3; ++i) {
    // Each star bobs at x = 0 inside a holder that places it along the row.
    GameObject& holder =
        UI::Placed(stars->gameObject(), "StarHolder", Vector2(xs[i], 0), Vector2(sides[i], sides[i]))->gameObject();
    engine::Image* star = Picture(holder, "Star", OfferArt::Star(), Vector2(0, 0), Vector2(sides[i], sides[i]));
    stars->starsTransforms.push_back(star->GetComponent<engine::RectTransform>());
  }

  auto* offer = go.AddComponent<UIModule::VIPLevelOffer>();
  engine::Button* take =
      UI::LabelledButton(panel, "Claim", "PLAY", Vector2(0, -170), Vector2(600, 180), Color(0.99f, 0.55f, 0.62f, 1.0f));
  UI::Caption(*take)->SetOutline(TextOutline, 3.0f);
  UI::Caption(*take)->SetFontSize(72);
  Picture(take->gameObject(), "VideoBadge", OfferArt::VideoBadge(), Vector2(-220, 0), Vector2(110, 110));
  take->onClick.Add(offer, &UIModule::VIPLevelOffer::ClaimOffer);
  engine::Text* skipLabel = UI::Label(panel, "Skip", "No, thanks", 52, Vector2(0, -400), Vector2(420, 110));
  skipLabel->SetColor(Color(0.55f, 0.48f, 0.62f, 1.0f));
  skipLabel->SetRaycastTarget(true);
  engine::Button* skip = skipLabel->gameObject().AddComponent<engine::Button>();
  skip->onClick.Add(offer, &UIModule::VIPLevelOffer::SkipOffer);
}

}  // namespace

void RegisterOfferScreenPrefabs() { Entries().Register(); }

void CreatePreGameOffers(GameObject& screen) {
  CreateMagnetButton(screen);
  CreateVIPLevelOffer(screen);  // last, so its backdrop lies over the other pre-game panels
}

}  // namespace Main::Prefabs
