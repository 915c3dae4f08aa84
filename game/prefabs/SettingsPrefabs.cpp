/*
 * Builds the settings button and the settings panel straight away, leaving the panel hidden. The
 * Settings component sits on a root that stays active, and only the content below it is switched
 * off. Clicks are bound to that component's methods, while pointers to the switch image, the rows,
 * the consent button and the content are stored in it so that it can change them later. Icons come
 * from SettingsArt, with shared colours and label helpers from ScreenArt.
 */
#include "game/prefabs/SettingsPrefabs.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/prefabs/SettingsArt.h"
#include "game/screens/Settings.h"
#include "game/screens/SettingsButton.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using ScreenArt::OutlinedLabel;
using ScreenArt::Picture;
using UIModule::Settings;

// Anchors are fractions of the parent with y up, so offsets from the top edge are negative to go
// down.
const Vector2 TopLeft(0.0f, 1.0f);
const Vector2 TopCentre(0.5f, 1.0f);
const Color Lavender(0.7f, 0.6f, 0.92f, 1.0f);

// A round face of that colour carrying a picture, pressed through its own button.
engine::Button* RoundButton(GameObject& parent, const char* name, Vector2 pos, float side, Vector2 anchor,
                            const Color& color, std::shared_ptr<engine::Sprite> mark, float markSide) {
  GameObject& go = UI::Placed(parent, name, pos, Vector2(side, side), anchor)->gameObject();
  auto* face = go.AddComponent<engine::Image>();
  // The circle is made at the button's own size, cut to a whole number; the sides used here, 150
  // and 120, lose nothing.
  face->SetSprite(engine::SpriteRegistry::Circle(static_cast<int>(side)));
  face->SetColor(color);
  // A null sprite leaves a plain face. The mark takes no taps, so a press on it reaches the face
  // beneath.
  if (mark) Picture(go, "Mark", std::move(mark), Vector2(0, 0), Vector2(markSide, markSide));
  return go.AddComponent<engine::Button>();
}

void CreateSettingsButton(GameObject& screen) {
  engine::Button* button =
      RoundButton(screen, "SettingsButton", Vector2(110, -110), 150, TopLeft, Lavender, SettingsArt::Gear(), 112);
  auto* settingsButton = button->gameObject().AddComponent<UIModule::SettingsButton>();
  button->onClick.Add(settingsButton, &UIModule::SettingsButton::OnClick);
  // Beneath every other panel: a pre-game offer's backdrop covers it.
  button->transform().SetAsFirstSibling();
}

// "HAPTICS" and its switch, the first row of the column.
GameObject& CreateHapticsRow(GameObject& window, Settings& settings) {
  GameObject& row = UI::Placed(window, "HapticsRow", Vector2(0, 0), Vector2(760, 150), TopCentre)->gameObject();
  OutlinedLabel(row, "Label", "HAPTICS", 72, Vector2(-150, 0), Vector2(420, 130), ScreenArt::TitleOutline);
  // The pill fills only 0.46 of its square sprite's height, so at 240 units it shows about 110
  // high and fits the 150-high row, though the square itself overhangs it.
  GameObject& toggle = UI::Placed(row, "HapticsToggle", Vector2(210, 0), Vector2(240, 240))->gameObject();
  // A plain Image instead of Picture, because this one has to receive the tap. No sprite is chosen
  // here; the component is given both states.
  settings.hapticsImage = toggle.AddComponent<engine::Image>();
  settings.hapticsEnabledSprite = SettingsArt::SwitchOn();
  settings.hapticsDisabledSprite = SettingsArt::SwitchOff();
  toggle.AddComponent<engine::Button>()->onClick.Add(&settings, &Settings::ToggleHaptics);
  return row;
}

// The publisher's five pages side by side, the column's second row.
GameObject& CreateLinksRow(GameObject& window, Settings& settings) {
  GameObject& row = UI::Placed(window, "LinksRow", Vector2(0, 0), Vector2(760, 150), TopCentre)->gameObject();
  // Ties each badge to the Settings method its button calls. The table's order is the order from
  // left to right.
  struct Link {
    const char* name;
    std::shared_ptr<engine::Sprite> badge;
    void (Settings::*open)();
  };
  const Link links[] = {{"Facebook", SettingsArt::FacebookBadge(), &Settings::LoadSocialFacebook},
                        {"Twitter", SettingsArt::TwitterBadge(), &Settings::LoadSocialTwitter},
                        {"Instagram", SettingsArt::InstagramBadge(), &Settings::LoadSocialInstagram},
                        {"Youtube", SettingsArt::YoutubeBadge(), &Settings::LoadSocialYoutube},
                        {"Website", SettingsArt::WebsiteBadge(), &Settings::LoadSocialPelmarWebsite}};
  // Five badges 130 wide at steps of 150 are centred at -300, -150, 0, 150 and 300. They reach 365
  // either side, within the row's 380; a sixth at 450 would fall outside.
  float x = -300.0f;
  for (const Link& link : links) {
    GameObject& go = UI::Placed(row, link.name, Vector2(x, 0), Vector2(130, 130))->gameObject();
    go.AddComponent<engine::Image>()->SetSprite(link.badge);
    go.AddComponent<engine::Button>()->onClick.Add(&settings, link.open);
    x += 150.0f;
  }
  return row;
}

void CreateSettingsPanel(GameObject& screen) {
  GameObject& root = UI::Stretched(screen, "Settings")->gameObject();
  auto* settings = root.AddComponent<Settings>();

  GameObject& content = UI::Stretched(root, "Content")->gameObject();
  // Added before the window so that it lies behind it.
  UI::Backdrop(content, "Backdrop", ScreenArt::PanelBackdrop);
  GameObject& window = UI::Window(content, "Window", Vector2(900, 900))->gameObject();

  auto* ribbon = UI::Placed(window, "Ribbon", Vector2(0, -130), Vector2(640, 150), TopCentre)
                     ->gameObject()
                     .AddComponent<engine::Image>();
  // Drawn at the ribbon's exact size, so the rounded corners are not stretched.
  ribbon->SetSprite(engine::SpriteRegistry::RoundedRect(640, 150, 60.0f));
  ribbon->SetColor(Lavender);
  OutlinedLabel(ribbon->gameObject(), "Title", "SETTINGS", 88, Vector2(0, 0), Vector2(620, 140),
                ScreenArt::TitleOutline);

  // Anchored to the window's top right corner and created after the ribbon, so it draws above it.
  RoundButton(window, "Close", Vector2(-20, -20), 120, Vector2(1.0f, 1.0f), Color(0.99f, 0.55f, 0.62f, 1.0f),
              engine::SpriteRegistry::Get("cross"), 64)
      ->onClick.Add(settings, &Settings::Hide);

  // A braced list is evaluated from left to right, so the haptics row is created first and the
  // links row second, the same order as in the list.
  settings->dynamicButtonObjects = {&CreateHapticsRow(window, *settings), &CreateLinksRow(window, *settings)};

  engine::Button* consent = UI::LabelledButton(window, "PrivacySettings", "PRIVACY SETTINGS", Vector2(0, 0),
                                               Vector2(640, 130), Color(0.55f, 0.8f, 1.0f, 1.0f));
  auto* rect = consent->GetComponent<engine::RectTransform>();
  // The button was made without an anchor argument; this ties it to the window's top centre, as
  // the two rows are.
  rect->SetAnchors(TopCentre, TopCentre);
  UI::Caption(*consent)->SetOutline(ScreenArt::TitleOutline, 3.0f);
  consent->onClick.Add(settings, &Settings::ShowGDPR);
  // Starts hidden and is kept in a field apart from the two rows, so it can be shown on its own.
  consent->gameObject().SetActive(false);
  settings->gdprButtonObject = &consent->gameObject();

  settings->content = &content;
  // Everything is already built at this point; opening the panel only needs the content switched
  // on.
  content.SetActive(false);
}

}  // namespace

void CreateSettings(GameObject& screen) {
  CreateSettingsButton(screen);
  CreateSettingsPanel(screen);
}

}  // namespace Main::Prefabs
