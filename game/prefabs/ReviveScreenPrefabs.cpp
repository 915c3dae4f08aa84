/*
 * Makes the lose screen in two stages. CreateReviveMenu adds only a stretched object with the menu
 * component and hands it BuildReviveMenuContent as a callback, so no art is made until the menu
 * runs that callback. The builder then creates an inactive content object, hangs backdrop, titles,
 * countdown and buttons under it, and stores pointers to those pieces in the menu's fields.
 * Control returns to the menu through the two buttons, whose handlers call Revive and Pass on it.
 */
#include "game/prefabs/ReviveScreenPrefabs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/ReviveMenu.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::Vector2;
namespace UI = Services::PromptUI;

namespace {

const Color RingTrack(1.0f, 1.0f, 1.0f, 0.22f);
const Color RingFill(1.0f, 0.62f, 0.72f, 1.0f);

// The classic heart curve, (x² + y² − 1)³ ≤ x² y³, with a glossy spot on its upper left lobe.
std::shared_ptr<engine::Sprite> HeartSprite() {
  // A function static, so the heart is set up once and every later call shares the same sprite.
  static const auto sprite = ScreenArt::PaintedIcon(
      "revive-heart", 256,
      [](float u, float v) {
        // Maps the unit square to curve space: u 0..1 becomes x -1.3..1.3, and v 0..1 becomes y of
        // about -1.14..1.46. The heart reaches higher above its origin (about 1.24) than below it
        // (1), which is why v is centred on 0.44 rather than 0.5.
        const float x = (u - 0.5f) * 2.6f, y = (v - 0.44f) * 2.6f;
        const float a = x * x + y * y - 1.0f;
        // At the origin a is -1, so the left side is -1 and the point is inside; at the corner (0,
        // 0) it comes to about 10.5, outside.
        return a * a * a - x * x * y * y * y <= 0.0f;
      },
      [](float u, float v) {
        // Distance from the spot's centre in units of an ellipse with half axes 0.09 and 0.06. The
        // gloss is full up to 0.5, half at the ellipse itself (1.0) and gone at 1.5.
        const float du = (u - 0.33f) / 0.09f, dv = (v - 0.66f) / 0.06f;
        const float gloss = std::clamp(1.5f - std::sqrt(du * du + dv * dv), 0.0f, 1.0f);
        return Color::Lerp(Color(0.97f, 0.38f, 0.5f, 1.0f), Color(1.0f, 0.86f, 0.9f, 1.0f), gloss);
      });
  return sprite;
}

}  // namespace

UIModule::ReviveMenu* CreateReviveMenu(engine::GameObject& screen) {
  auto* menu = UI::Stretched(screen, "ReviveMenu")->gameObject().AddComponent<UIModule::ReviveMenu>();
  menu->buildContent = BuildReviveMenuContent;
  return menu;
}

void BuildReviveMenuContent(UIModule::ReviveMenu& menu) {
  engine::GameObject& content = UI::Stretched(menu.gameObject(), "Content")->gameObject();
  // Switched off before any child is added, so the half-built panel is not shown.
  content.SetActive(false);
  menu.content = &content;

  engine::Image* backdrop = UI::Backdrop(content, "Background", ScreenArt::PanelBackdrop);
  menu.backgroundCanvasGroup = backdrop->gameObject().AddComponent<engine::CanvasGroup>();

  // The title's shadow copy sits under it, so the words stand out on any level behind the backdrop.
  menu.reviveTextMeshOutline = UI::Label(content, "TitleOutline", "REVIVE?", 120, Vector2(0, 592), Vector2(1000, 170));
  menu.reviveTextMeshOutline->SetColor(ScreenArt::TitleOutline);
  // Same words and size as the copy, 8 units higher (600 against 592). They are two separate
  // labels, so a change of text has to be made in both.
  menu.reviveTextMesh = ScreenArt::OutlinedLabel(content, "Title", "REVIVE?", 120, Vector2(0, 600), Vector2(1000, 170),
                                                 ScreenArt::TitleOutline, 4.0f);
  menu.getAllYourGlacettes =
      &ScreenArt::OutlinedLabel(content, "GetAllYourGlacettes", "GET ALL YOUR GLACETTES BACK!", 52, Vector2(0, 470),
                                Vector2(1000, 90), ScreenArt::TitleOutline, 3.0f)
           ->gameObject();

  // Ring and heart share this object's canvas group and so fade as one. The buttons are siblings
  // of it, not children, and carry groups of their own.
  engine::GameObject& offer = UI::Stretched(content, "ReviveContent")->gameObject();
  menu.reviveContent = &offer;
  menu.reviveContentCanvasGroup = offer.AddComponent<engine::CanvasGroup>();
  const Vector2 ringSize(440, 440), ringCentre(0, 90);
  // One sprite serves both track and fill at the same place and size, so the coloured ring covers
  // the faint one exactly and uncovers it as it empties.
  const auto ringSprite = engine::SpriteRegistry::Circle(440, 34);
  ScreenArt::Picture(offer, "RingTrack", ringSprite, ringCentre, ringSize, RingTrack);
  engine::Image* ring = ScreenArt::Picture(offer, "Countdown", ringSprite, ringCentre, ringSize, RingFill);
  // The fill settings apply to a Filled image: the ring is cut by angle, starting from the top. It
  // begins at 1, a whole circle; 0.25 would leave a quarter of it.
  ring->SetType(engine::Image::Type::Filled);
  ring->SetFillMethod(engine::Image::FillMethod::Radial360);
  ring->SetFillOrigin(engine::Image::Origin360Top);
  ring->SetFillAmount(1.0f);
  menu.fillImage = ring;
  menu.heartTransform =
      &ScreenArt::Picture(offer, "Heart", HeartSprite(), ringCentre, Vector2(250, 250), Color::white)->transform();

  engine::Button* revive = UI::LabelledButton(content, "ReviveButton", "REVIVE", Vector2(0, -330), Vector2(600, 180),
                                              ScreenArt::VideoButtonGreen);
  engine::Text* caption = UI::Caption(*revive);
  caption->SetFontSize(64);
  caption->SetOutline(ScreenArt::TitleOutline, 3.0f);
  // The caption moves 50 right to make room for the video mark, which spans x -230 to -110 inside
  // the button's half width of 300.
  caption->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(Vector2(50, 0));
  ScreenArt::Picture(revive->gameObject(), "Video", ScreenArt::VideoSprite(), Vector2(-170, 0), Vector2(120, 120),
                     Color::white);
  revive->onClick.Add(&menu, [m = &menu] { m->Revive(); });
  menu.reviveButton = &revive->gameObject();
  menu.reviveButtonCanvasGroup = revive->gameObject().AddComponent<engine::CanvasGroup>();

  engine::Button* pass =
      UI::LabelledButton(content, "PassButton", "NO THANKS", Vector2(0, -570), Vector2(440, 120), ScreenArt::PassPlate);
  UI::Caption(*pass)->SetOutline(ScreenArt::TitleOutline, 2.0f);
  pass->onClick.Add(&menu, [m = &menu] { m->Pass(); });
  menu.passButton = &pass->gameObject();
  menu.passButtonCanvasGroup = pass->gameObject().AddComponent<engine::CanvasGroup>();
  // The pass button has its own switch: activating the content does not bring it up until this
  // object is activated too.
  menu.passButton->SetActive(false);
}

}  // namespace Main::Prefabs
