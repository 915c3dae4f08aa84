/*
 * Builds the upgrades panel near the bottom of a screen: a strip of three cards, each with an
 * icon, a name, a value and a pay button. Button faces and icons are painted in code on first use
 * and then shared. Each card's button calls its own purchase method on the panel, while an Upgrade
 * component on the card holds the pieces that change with its state. The panel is put to sleep
 * before its component is added and woken at the very end, when cards and blocker are in place.
 * The blocker is a separate top-level object with its own canvas.
 */
#include "game/prefabs/UpgradesPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/OfferScreenPrefabs.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/ImageShineAnimator.h"
#include "game/screens/Upgrade.h"
#include "game/screens/Upgrades.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using ScreenArt::OutlinedLabel;
using ScreenArt::Picture;
using UIModule::Upgrade;
using UIModule::Upgrades;

const Color TextOutline(0.36f, 0.24f, 0.5f, 1.0f);
const Color CardColor(0.98f, 0.93f, 1.0f, 0.94f);
// Cards are 320 wide and CardSpacing apart, centre to centre, which leaves a gap of 20 between
// neighbours.
const Vector2 CardSize(320, 300);
const Vector2 ButtonSize(280, 100);
constexpr float CardSpacing = 340.0f;
constexpr float StripHeight = 230.0f;

// Turns a signed distance in pixels, negative inside the shape, into coverage: -0.5 or less gives
// 1, the edge itself 0.5, and 0.5 or more gives 0. The one-pixel ramp smooths the outline.
float Smooth(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// A button face of the button's own size: a rounded plate shaded from top to bottom.
std::shared_ptr<engine::Sprite> Face(const std::string& name, Color top, Color bottom) {
  // The texture gets one pixel per unit of button size, so the rounded corners are not stretched
  // when the face fills the button.
  const int w = static_cast<int>(ButtonSize.x), h = static_cast<int>(ButtonSize.y);
  // The colours are captured by value, so the painter does not depend on this call's parameters
  // still being there when it runs.
  auto paint = [top, bottom](std::vector<engine::Color32>& pixels, int pw, int ph) {
    const float r = ph * 0.4f, hw = pw * 0.5f, hh = ph * 0.5f;
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        // Measures the pixel's centre against the rectangle left after taking the corner radius
        // off each side. At 280 by 100 the radius is 40, so that rectangle reaches 100 to either
        // side and 10 up and down.
        const float qx = std::fabs(x + 0.5f - hw) - (hw - r), qy = std::fabs(y + 0.5f - hh) - (hh - r);
        // Signed distance to a rounded rectangle: the first term counts outside the inner
        // rectangle, the second inside it. Near the middle qx is about -100 and qy about -10, so d
        // is about -50, well inside. At the middle of the right edge qx is about 40 and d about 0.
        const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        Color c = Color::Lerp(bottom, top, (y + 0.5f) / ph);
        // Only the alpha is scaled, so the edge fades out without darkening.
        c.a *= Smooth(d);
        pixels[static_cast<size_t>(y) * pw + x] = engine::Color32(c);
      }
  };
  auto texture = std::make_shared<engine::Texture2D>(w, h, paint);
  texture->SetName(name);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, ButtonSize.x, ButtonSize.y));
  // The sprite may come back null. The name is then skipped and the null is handed on to the
  // caller.
  if (sprite) sprite->SetName(name);
  return sprite;
}

// ButtonFaces fills these by position, so their order here must match the order of its list.
struct Faces {
  std::shared_ptr<engine::Sprite> coins, rv, max, grey;
};

// Painted on the first call and kept for the rest of the run, so the three cards share one set.
const Faces& ButtonFaces() {
  static const Faces faces = {
      Face("upgrade-coins", Color(0.62f, 0.9f, 0.5f, 1), Color(0.36f, 0.74f, 0.36f, 1)),
      Face("upgrade-video", Color(1.0f, 0.72f, 0.5f, 1), Color(0.96f, 0.5f, 0.46f, 1)),
      Face("upgrade-max", Color(0.78f, 0.68f, 1.0f, 1), Color(0.58f, 0.46f, 0.9f, 1)),
      Face("upgrade-grey", Color(0.8f, 0.78f, 0.82f, 1), Color(0.64f, 0.62f, 0.68f, 1)),
  };
  return faces;
}

// A knight's shield: straight shoulders, sides that curve in to a point.
std::shared_ptr<engine::Sprite> ShieldIcon() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "upgrade-shield", 128,
      [](float u, float v) {
        // Besides trimming top and bottom, this keeps the base of the power below from going
        // negative, where a fractional exponent would give NaN.
        if (v > 0.88f || v < 0.08f) return false;
        // From v = 0.5 up, the half-width stays at 0.36. Below that it shrinks to zero at v =
        // 0.08: at v = 0.29 the ratio is 0.5 and the half-width about 0.24. At v = 0.5 the ratio
        // is 1, so the two parts meet without a step.
        const float half = v >= 0.5f ? 0.36f : 0.36f * std::pow((v - 0.08f) / 0.42f, 0.6f);
        return std::fabs(u - 0.5f) <= half;
      },
      [](float u, float v) {
        // The rim has fixed bounds and does not follow the curve: it runs along the top and down
        // the sides until the half-width drops below 0.27, at about v = 0.34.
        const bool rim = std::fabs(u - 0.5f) > 0.27f || v > 0.8f;
        if (rim) return Color(0.4f, 0.62f, 0.95f, 1);
        // A slightly lighter left half gives the shield a fold down the middle.
        return u < 0.5f ? Color(0.62f, 0.82f, 1.0f, 1) : Color(0.52f, 0.74f, 1.0f, 1);
      });
  return sprite;
}

// A clock of gold: coins that keep coming while the game is away.
std::shared_ptr<engine::Sprite> OfflineEarningsIcon() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "upgrade-offline-earnings", 128, [](float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) <= 0.44f; },
      [](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        // Both hands start 0.02 beyond the centre so they cross under the hub. The upright one
        // ends 0.3 from the centre and the level one 0.24, both short of the rim at 0.36.
        const bool hourHand = std::fabs(u - 0.5f) < 0.035f && v >= 0.48f && v <= 0.8f;
        const bool minuteHand = std::fabs(v - 0.5f) < 0.035f && u >= 0.48f && u <= 0.74f;
        // Tested before the rim and face colours, so the hands and hub lie on top.
        if (hourHand || minuteHand || r < 0.05f) return Color(0.62f, 0.36f, 0.12f, 1);
        if (r > 0.36f) return Color(0.95f, 0.64f, 0.16f, 1);
        return Color(1.0f, 0.9f, 0.56f, 1);
      });
  return sprite;
}

// A pink treat on its stick, worth more.
std::shared_ptr<engine::Sprite> GlacetteValueIcon() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "upgrade-glacette-value", 128,
      [](float u, float v) {
        // The stick goes up to 0.36 while the body begins at 0.32, so the two overlap and no gap
        // shows between them.
        const bool stick = std::fabs(u - 0.5f) <= 0.06f && v >= 0.06f && v <= 0.36f;
        // A rounded box around (0.5, 0.62): the inner half-sizes 0.1 and 0.16 plus the radius 0.14
        // make it span 0.26 to 0.74 across and 0.32 to 0.92 up.
        const float qx = std::max(std::fabs(u - 0.5f) - 0.1f, 0.0f), qy = std::max(std::fabs(v - 0.62f) - 0.16f, 0.0f);
        return stick || std::hypot(qx, qy) <= 0.14f;
      },
      [](float u, float v) {
        if (v < 0.34f) return Color(0.9f, 0.76f, 0.54f, 1);
        // Adding a share of u slants the bands. They repeat every 0.16 and are 0.05 thick: at u =
        // 0.5, v = 0.5 the sum 0.65 leaves 0.01, a light stripe, while v = 0.6 leaves 0.11, plain
        // pink.
        const bool stripe = std::fmod(v + u * 0.3f, 0.16f) < 0.05f;
        return stripe ? Color(1.0f, 0.8f, 0.88f, 1) : Color(1.0f, 0.56f, 0.7f, 1);
      });
  return sprite;
}

engine::Text* CardLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                        Vector2 pos, Vector2 size) {
  engine::Text* label = OutlinedLabel(parent, name, text, fontSize, pos, size, TextOutline);
  label->SetFontStyle(engine::FontStyle::Bold);
  // Keeps long titles such as "OFFLINE EARNINGS" on one line instead of breaking into the value
  // below.
  label->SetWordWrap(false);
  return label;
}

// One card: icon, name and effect above a pay button whose contents change with the way it is paid.
Upgrade* CreateRow(GameObject& strip, const std::string& name, const std::string& title,
                   std::shared_ptr<engine::Sprite> icon, float x, Upgrades& panel, void (Upgrades::*purchase)()) {
  // x is measured from the strip's centre. The parts below are placed from the card's centre, with
  // the card reaching 150 up and down.
  GameObject& card = UI::Placed(strip, name, Vector2(x, 0), CardSize)->gameObject();
  auto* plate = card.AddComponent<engine::Image>();
  plate->SetSprite(
      engine::SpriteRegistry::RoundedRect(static_cast<int>(CardSize.x), static_cast<int>(CardSize.y), 44.0f));
  plate->SetColor(CardColor);
  // The plate is only decoration, so it does not take presses.
  plate->SetRaycastTarget(false);
  Picture(card, "Icon", std::move(icon), Vector2(0, 96), Vector2(96, 96));
  CardLabel(card, "Name", title, 28, Vector2(0, 30), Vector2(300, 44));
  // Empty here, as is the price below; the row receives both labels and fills in the text.
  engine::Text* value = CardLabel(card, "Value", "", 46, Vector2(0, -20), Vector2(300, 56));

  // Spans -142 to -42, which leaves 8 above the card's lower edge.
  GameObject& buttonGo = UI::Placed(card, "Button", Vector2(0, -92), ButtonSize)->gameObject();
  const Faces& faces = ButtonFaces();
  auto* face = buttonGo.AddComponent<engine::Image>();
  face->SetSprite(faces.coins);
  auto* button = buttonGo.AddComponent<engine::Button>();
  // Bound to the panel and not to the card, so the purchase method passed in must be the one for
  // this card's upgrade.
  button->onClick.Add(&panel, purchase);
  auto* shine = buttonGo.AddComponent<UIModule::ImageShineAnimator>();
  shine->image = face;

  // The coins, video and maxed groups each cover the whole button and lie over one another. None
  // is hidden here: the row gets all three and has to show just the one that fits.
  GameObject& coins = UI::Stretched(buttonGo, "Coins")->gameObject();
  engine::Text* price = CardLabel(coins, "Price", "", 48, Vector2(0, 0), Vector2(260, 80));
  engine::Image* coin =
      Picture(coins, "Coin", ScreenArt::CoinSprite(), Vector2(0, 0), Vector2(Upgrade::CoinWidth, Upgrade::CoinWidth));
  GameObject& video = UI::Stretched(buttonGo, "Video")->gameObject();
  Picture(video, "VideoIcon", ScreenArt::VideoSprite(), Vector2(0, 0), Vector2(84, 84));
  GameObject& maxed = UI::Stretched(buttonGo, "Maxed")->gameObject();
  CardLabel(maxed, "Max", "MAX", 52, Vector2(0, 0), Vector2(260, 80));

  // Added after the parts it refers to. The strip is already asleep by then, so the row does not
  // wake before its fields are filled.
  auto* row = card.AddComponent<Upgrade>();
  row->coinsSprite = faces.coins;
  row->rvSprite = faces.rv;
  row->maxSprite = faces.max;
  row->greySprite = faces.grey;
  row->buttonImage = face;
  row->button = button;
  row->shineAnimator = shine;
  row->valueTextMesh = value;
  row->upgradeCostTextMesh = price;
  row->coinRectTransform = coin->GetComponent<engine::RectTransform>();
  row->coinsSpecificContent = &coins;
  row->rvSpecificContent = &video;
  row->maxedSpecificContent = &maxed;
  return row;
}

// Clear, over the whole screen and above every panel, so nothing is pressed while the video loads.
GameObject* CreateAdBlocker() {
  // Created without a parent, so hiding the panel does not hide the blocker with it.
  GameObject* blocker = GameObject::Create("UpgradesAdBlocker");
  UI::MakeCanvas(*blocker, RaycastBlockerSortingOrder);
  // Zero alpha makes the backdrop invisible, yet it still catches presses while the object is
  // active.
  UI::Backdrop(*blocker, "Blocker", Color(0, 0, 0, 0));
  blocker->SetActive(false);
  return blocker;
}

}  // namespace

void CreateUpgradesPanel(GameObject& screen) {
  GameObject& root = UI::Stretched(screen, "Upgrades")->gameObject();
  // Anchored to the middle of the screen's bottom edge and raised by StripHeight. At 1020 wide it
  // holds all three cards, whose outer edges lie 500 from the centre.
  GameObject& strip =
      UI::Placed(root, "Content", Vector2(0, StripHeight), Vector2(CardSpacing * 3, CardSize.y), Vector2(0.5f, 0))
          ->gameObject();
  // The panel writes its rows when it wakes: it stays asleep until they exist.
  root.SetActive(false);
  auto* panel = root.AddComponent<Upgrades>();
  panel->content = &strip;
  panel->shieldUpgrade =
      CreateRow(strip, "ShieldUpgrade", "SHIELD", ShieldIcon(), -CardSpacing, *panel, &Upgrades::PurchaseShieldUpgrade);
  panel->offlineEarningsUpgrade = CreateRow(strip, "OfflineEarningsUpgrade", "OFFLINE EARNINGS", OfflineEarningsIcon(),
                                            0, *panel, &Upgrades::PurchaseOfflineEarningsUpgrade);
  panel->glacetteValueUpgrade = CreateRow(strip, "GlacetteValueUpgrade", "GLACETTE VALUE", GlacetteValueIcon(),
                                          CardSpacing, *panel, &Upgrades::PurchaseGlacetteValueUpgrade);
  // Has to be set before the panel is woken on the next line, like the rows above.
  panel->adLoadRaycastBlocker = CreateAdBlocker();
  root.SetActive(true);
}

}  // namespace Main::Prefabs
