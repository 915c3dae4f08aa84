/*
 * Creates the store's unlock buttons, the coins tutorial, the item-unlocked overlay and the two
 * entry points on the level's screen, under parents given by the caller. Faces and icons are
 * painted in code and kept in function statics, so each is made once and shared afterwards. A
 * builder creates the objects, then writes pointers to them into the component's fields and
 * connects the clicks. The lockable buttons share one template that leaves them inactive; the
 * video and coins builders add their own parts and then switch them on. The tutorial takes its
 * geometry from the same constants as the coins button, not from the button itself.
 */
#include "game/prefabs/StoreButtonPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/CoinsLockableButton.h"
#include "game/screens/ImageShineAnimator.h"
#include "game/screens/ItemUnlockedShowcase.h"
#include "game/screens/PriceTag.h"
#include "game/screens/ShopRVLockableButton.h"
#include "game/screens/StoreButton.h"
#include "game/screens/TutorialCoinsUnlock.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using ScreenArt::OutlinedLabel;
using ScreenArt::Picture;

// Used for the painted faces, the buttons' rectangles and the tutorial's hole, so a change here
// keeps the three in step.
const Vector2 UnlockButtonSize(420, 150);
const Vector2 VideoButtonPosition(-250, -800);
// Also the centre of the tutorial's hole and the reference point of its hand. With a width of 420,
// the two buttons leave a gap of 80 between them.
const Vector2 CoinsButtonPosition(250, -800);
const Color ButtonTextOutline(0.3f, 0.2f, 0.42f, 1.0f);
const Color LockedOutline(0.45f, 0.45f, 0.5f, 1.0f);
const Color VideoOutline(0.16f, 0.48f, 0.3f, 1.0f);
const Color CoinsOutline(0.72f, 0.38f, 0.1f, 1.0f);
const Color NotificationRed(0.98f, 0.33f, 0.38f, 1.0f);
const Color TutorialShade(0.08f, 0.05f, 0.14f, 0.7f);

// A rounded face of that size shaded from top to bottom, with a lighter rim along its upper edge.
std::shared_ptr<engine::Sprite> FaceSprite(const std::string& name, Vector2 size, Color top, Color bottom) {
  // The texture gets whole pixels while the sprite's rectangle keeps the original size, so the
  // size should be whole numbers; 420 by 150 is.
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  auto paint = [top, bottom](std::vector<engine::Color32>& pixels, int width, int height) {
    // The corner radius follows the height: 60 for a face 150 high.
    const float radius = height * 0.4f;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // qx and qy tell how far the pixel lies outside the rectangle spanned by the corner
        // centres, and are 0 inside it. In a 420 by 150 face the pixel at the left end of the
        // middle row has qx = 209.5 - 150 = 59.5 and qy = 0, so edge is 0.5: half a pixel inside
        // the border.
        const float qx = std::max(std::fabs(px - width * 0.5f) - (width * 0.5f - radius), 0.0f);
        const float qy = std::max(std::fabs(py - height * 0.5f) - (height * 0.5f - radius), 0.0f);
        const float edge = radius - std::hypot(qx, qy);
        // Row 0 is the bottom of the face, so py / height runs from the bottom colour to the top
        // one.
        Color c = Color::Lerp(bottom, top, py / height);
        // The rim covers the 8 pixels next to the border, in the upper half only, and is mixed 35
        // percent towards white.
        if (edge < 8.0f && py > height * 0.5f) c = Color::Lerp(c, Color(1, 1, 1, 1), 0.35f);
        // Set after the blends, which write alpha as well. Clamping the distance gives a border
        // one pixel soft and full transparency outside: the very corner pixel has an edge of about
        // -24 and becomes 0.
        c.a = std::clamp(edge, 0.0f, 1.0f);
        pixels[static_cast<size_t>(y) * width + x] = engine::Color32(c);
      }
  };
  auto texture = std::make_shared<engine::Texture2D>(w, h, paint);
  texture->SetName(name);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, size.x, size.y));
  // Create's result is tested before it is named; a null sprite is returned to the caller as it
  // is.
  if (sprite) sprite->SetName(name);
  return sprite;
}

// One grey face serves both the video and the coins button, since they have the same size.
std::shared_ptr<engine::Sprite> LockedFace() {
  static const auto sprite =
      FaceSprite("store-button-locked", UnlockButtonSize, Color(0.78f, 0.78f, 0.82f, 1), Color(0.62f, 0.62f, 0.68f, 1));
  return sprite;
}

// A pointing hand seen from the side: the fist, and the forefinger pointing down.
std::shared_ptr<engine::Sprite> PointingHand() {
  // The first function decides which points belong to the shape and the second colours them. u and
  // v run from 0 to 1 with v upwards, so the finger at low v points down.
  static const auto sprite = ScreenArt::PaintedIcon(
      "tutorial-hand", 192,
      [](float u, float v) {
        // An ellipse centred at (0.5, 0.3) with half-axes 0.11 and 0.3, which puts the fingertip
        // at v = 0, the picture's lower edge.
        const float fx = (u - 0.5f) / 0.11f, fy = (v - 0.3f) / 0.3f;
        const bool finger = fx * fx + fy * fy <= 1.0f && v <= 0.6f;
        // A rounded box: a core of 0.28 by 0.2 around (0.55, 0.7), grown by 0.12 on all sides. It
        // reaches down to v 0.48 and so overlaps the finger, whose top is at 0.6.
        const float qx = std::max(std::fabs(u - 0.55f) - 0.14f, 0.0f), qy = std::max(std::fabs(v - 0.7f) - 0.1f, 0.0f);
        const bool fist = qx * qx + qy * qy <= 0.12f * 0.12f;
        return finger || fist;
      },
      [](float u, float v) {
        const bool cuff = v > 0.86f;
        // Brightest at u = 0.45 and darker to both sides, which makes the skin look round.
        const float shade = std::clamp(1.0f - std::fabs(u - 0.45f) * 1.2f, 0.0f, 1.0f);
        return cuff ? Color(0.55f, 0.75f, 1.0f, 1)
                    : Color::Lerp(Color(1.0f, 0.78f, 0.66f, 1), Color(1.0f, 0.9f, 0.82f, 1), shade);
      });
  return sprite;
}

// A little shop: a striped awning over a cream front with its door.
std::shared_ptr<engine::Sprite> StoreIcon() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "store-icon", 256,
      [](float u, float v) {
        const bool front = u >= 0.2f && u <= 0.8f && v >= 0.14f && v <= 0.6f;
        // The awning's lower edge is scalloped, one bump per stripe.
        const float stripe = (u - 0.1f) / 0.8f * 5.0f;
        // Half an ellipse per stripe: 0.05 deep in the stripe's middle and 0 at its borders. The
        // max keeps rounding from handing the square root a negative number.
        const float bump =
            0.05f * std::sqrt(std::max(0.0f, 1.0f - std::pow(2.0f * (stripe - std::floor(stripe)) - 1.0f, 2.0f)));
        const bool awning = u >= 0.1f && u <= 0.9f && v <= 0.84f && v >= 0.62f - bump;
        return front || awning;
      },
      [](float u, float v) {
        // 0.57 is the lowest point a scallop reaches, 0.62 - 0.05, so the awning's colours start
        // there.
        if (v >= 0.57f) {
          // Each stripe is 0.16 wide and the even ones are pink: u = 0.5 gives 2.5, so stripe 2
          // and pink, while u = 0.3 gives stripe 1 and white.
          const int stripe = static_cast<int>(std::floor((u - 0.1f) / 0.8f * 5.0f));
          return stripe % 2 == 0 ? Color(1.0f, 0.55f, 0.66f, 1) : Color(1, 1, 1, 1);
        }
        const bool door = u >= 0.42f && u <= 0.58f && v <= 0.42f;
        const bool window = (u >= 0.26f && u <= 0.38f) || (u >= 0.62f && u <= 0.74f);
        if (door) return Color(0.62f, 0.42f, 0.7f, 1);
        if (window && v >= 0.32f && v <= 0.48f) return Color(0.6f, 0.85f, 1.0f, 1);
        return Color(1.0f, 0.95f, 0.84f, 1);
      });
  return sprite;
}

// A white label over an outline-coloured copy of itself, both without wrapping: the copy is the
// parent, so moving or scaling it carries the label along.
struct DoubleLabel {
  // Parent of text, so this is the one to move, scale or hide. Both point to objects owned by the
  // scene.
  engine::Text* outline;
  engine::Text* text;
};
// The same string goes into both labels, and a later change has to be written to both as well, or
// the old words stay visible behind the new ones. That is why the callers hand both pointers to
// their component.
DoubleLabel MakeDoubleLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                            Vector2 pos, Vector2 size, const Color& outline) {
  engine::Text* back = UI::Label(parent, name + "Outline", text, fontSize, pos, size);
  back->SetColor(outline);
  back->SetOutline(outline, 4.0f);
  back->SetWordWrap(false);
  // The position is relative to the copy behind, so the 4 units of lift leave a thicker edge
  // visible below the letters.
  engine::Text* front = OutlinedLabel(back->gameObject(), name, text, fontSize, Vector2(0, 4), size, outline, 2.0f);
  front->SetWordWrap(false);
  return {back, front};
}

GameObject* NotificationDot(GameObject& parent, Vector2 pos) {
  engine::Image* dot =
      Picture(parent, "Notification", engine::SpriteRegistry::Circle(56), pos, Vector2(56, 56), NotificationRed);
  return &dot->gameObject();
}

// The parts every lockable button has: its visible content holding the pressable face with its shine,
// and the error text that floats up over it.
template <class T>
T* BuildLockableButton(GameObject& parent, const std::string& name, Vector2 pos, std::shared_ptr<engine::Sprite> face) {
  // The face goes to the image first and is moved into the button last. The error text is a child
  // of the root and not of the content, so it can show while the content is hidden. A variant's
  // builder must finish by activating the root, otherwise the button never appears.
  GameObject& root = UI::Placed(parent, name, pos, UnlockButtonSize)->gameObject();
  // Woken only once its parts exist, by the variant's builder, so that its first refresh finds them.
  root.SetActive(false);
  auto* button = root.AddComponent<T>();
  GameObject& content = UI::Stretched(root, "Content")->gameObject();
  auto* image = content.AddComponent<engine::Image>();
  image->SetSprite(face);
  button->content = &content;
  button->buttonImage = image;
  button->unlockedSprite = std::move(face);
  button->lockedSprite = LockedFace();
  button->shineAnimator = content.AddComponent<UIModule::ImageShineAnimator>();
  // The handler is named on the base class, so both kinds of button take their clicks through the
  // same function.
  content.AddComponent<engine::Button>()->onClick.Add(button, &UIModule::LockableButton::Select);
  engine::Text* error = OutlinedLabel(root, "Error", "", 56, Vector2(0, UIModule::LockableButton::ErrorStartY),
                                      Vector2(720, 90), ButtonTextOutline, 3.0f);
  error->SetWordWrap(false);
  error->gameObject().SetActive(false);
  button->SetErrorText(error);
  return button;
}

UIModule::ShopRVLockableButton* BuildVideoButton(GameObject& storeContent) {
  // Passed on by value, so the move inside BuildLockableButton empties only the copy and the
  // static keeps its sprite for the next store.
  static const auto face =
      FaceSprite("store-button-video", UnlockButtonSize, Color(0.56f, 0.9f, 0.66f, 1), ScreenArt::VideoButtonGreen);
  auto* button =
      BuildLockableButton<UIModule::ShopRVLockableButton>(storeContent, "UnlockRVButton", VideoButtonPosition, face);
  GameObject& content = *button->content;
  button->outlineColor = VideoOutline;
  button->outlineColorDisabled = LockedOutline;
  button->rvIcon =
      &Picture(content, "VideoIcon", ScreenArt::VideoSprite(), Vector2(0, 0), Vector2(110, 110))->gameObject();
  const DoubleLabel timer = MakeDoubleLabel(content, "Timer", UIModule::ShopRVLockableButton::FreeText, 72,
                                            Vector2(0, 0), Vector2(380, 120), VideoOutline);
  button->timerTextMeshOutline = timer.outline;
  button->timerTextMesh = timer.text;
  // The dot's centre lies 20 inside the button's right and upper edges, and with a radius of 28 it
  // sticks out 8 beyond both.
  button->notificationIconObject = NotificationDot(content, Vector2(190, 55));
  // Has to come last: icon, timer texts and dot are all assigned by now.
  button->gameObject().SetActive(true);
  return button;
}

UIModule::CoinsLockableButton* BuildCoinsButton(GameObject& storeContent) {
  static const auto face =
      FaceSprite("store-button-coins", UnlockButtonSize, Color(1.0f, 0.86f, 0.45f, 1), Color(1.0f, 0.66f, 0.3f, 1));
  auto* button =
      BuildLockableButton<UIModule::CoinsLockableButton>(storeContent, "UnlockCoinsButton", CoinsButtonPosition, face);
  GameObject& content = *button->content;
  button->outlineColor = CoinsOutline;
  button->outlineColorDisabled = LockedOutline;
  const DoubleLabel price = MakeDoubleLabel(content, "Cost", "", 72, Vector2(0, 0), Vector2(260, 120), CoinsOutline);
  button->costTextMeshOutline = price.outline;
  button->costTextMesh = price.text;
  const float coin = UIModule::CoinsLockableButton::CoinWidth;
  // The holder lets the component move one rectangle while the outline disc and the coin travel
  // together.
  engine::RectTransform* holder = UI::Placed(content, "Coin", Vector2(0, 0), Vector2(coin, coin));
  button->coinRectTransform = holder;
  button->coinOutlineImage = Picture(holder->gameObject(), "CoinOutline", engine::SpriteRegistry::Circle(128),
                                     Vector2(0, 0), Vector2(coin, coin), CoinsOutline);
  // 14 smaller than the disc behind it, which leaves a rim of 7 all around in the outline colour.
  Picture(holder->gameObject(), "CoinIcon", ScreenArt::CoinSprite(), Vector2(0, 0), Vector2(coin - 14, coin - 14));
  button->notificationIconObject = NotificationDot(content, Vector2(190, 55));
  button->gameObject().SetActive(true);
  return button;
}

// Pre-game: a round button low on the left with the shop, and its badge on the upper right.
void CreateStoreButton(GameObject& screen) {
  const Vector2 size(200, 200);
  GameObject& go = UI::Placed(screen, "StoreButton", Vector2(170, 620), size, Vector2(0, 0))->gameObject();
  auto* face = go.AddComponent<engine::Image>();
  face->SetSprite(engine::SpriteRegistry::Circle(200));
  face->SetColor(Color(0.8f, 0.66f, 1.0f, 1.0f));
  Picture(go, "Icon", StoreIcon(), Vector2(0, 6), Vector2(150, 150));
  auto* store = go.AddComponent<UIModule::StoreButton>();
  go.AddComponent<engine::Button>()->onClick.Add(store, &UIModule::StoreButton::OnClick);
  // (70, 70) is about 99 from the centre, so the badge sits right on the rim of the button's
  // circle of radius 100.
  engine::Image* badge =
      Picture(go, "Badge", engine::SpriteRegistry::Circle(72), Vector2(70, 70), Vector2(72, 72), NotificationRed);
  store->notificationObject = &badge->gameObject();
  store->notificationsBadgeTextMesh =
      OutlinedLabel(badge->gameObject(), "Count", "0", 48, Vector2(0, 0), Vector2(72, 72), ButtonTextOutline, 2.0f);
  // Hidden from the start; the count is its child, so switching notificationObject shows or hides
  // both.
  badge->gameObject().SetActive(false);
}

// In-run: the stack's value under the level label.
void CreatePriceTag(GameObject& screen) {
  engine::Text* label =
      OutlinedLabel(screen, "PriceTag", "", 80, Vector2(0, -420), Vector2(700, 120), ButtonTextOutline, 4.0f);
  // Anchored to the middle of the screen's top edge, so the tag keeps its distance from that edge
  // on screens of any height.
  label->GetComponent<engine::RectTransform>()->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetWordWrap(false);
  label->gameObject().AddComponent<UIModule::PriceTag>()->textMesh = label;
}

// A dark panel reaching far past the screen from one side of the hole, with its pivot on that side.
GameObject* Shade(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 pivot) {
  engine::RectTransform* rect = UI::Placed(parent, name, pos, size);
  // With the pivot on the side facing the hole, the given position is that edge, and the panel
  // grows away from the hole whatever its size.
  rect->SetPivot(pivot);
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(TutorialShade);
  // A hint, not a wall: the rest of the store stays usable under it.
  image->SetRaycastTarget(false);
  rect->gameObject().SetActive(false);
  return &rect->gameObject();
}

}  // namespace

StoreUnlockButtons CreateStoreUnlockButtons(GameObject& storeContent) {
  // A braced list is evaluated from left to right, so the video button is created before the coins
  // button, matching the order of the struct's fields.
  return {BuildVideoButton(storeContent), BuildCoinsButton(storeContent)};
}

UIModule::TutorialCoinsUnlock* CreateTutorialCoinsUnlock(GameObject& storeContent) {
  GameObject& root = UI::Stretched(storeContent, "TutorialCoinsUnlock")->gameObject();
  auto* tutorial = root.AddComponent<UIModule::TutorialCoinsUnlock>();
  // Four panels around a hole over the coins button.
  constexpr float Far = 4000.0f, Margin = 12.0f;
  // Half of the hole: 210 + 12 = 222 across and 75 + 12 = 87 up, a margin of 12 around the button.
  const Vector2 half = UnlockButtonSize * 0.5f + Vector2(Margin, Margin);
  const Vector2 c = CoinsButtonPosition;
  // Around (250, -800) the hole spans x 28 to 472 and y -887 to -713. The side panels are just as
  // high as the hole, so they meet the upper and lower ones without overlapping; translucent
  // panels would look darker where they overlap.
  tutorial->darkOverlays = {
      Shade(root, "ShadeTop", Vector2(0, c.y + half.y), Vector2(Far, Far), Vector2(0.5f, 0)),
      Shade(root, "ShadeBottom", Vector2(0, c.y - half.y), Vector2(Far, Far), Vector2(0.5f, 1)),
      Shade(root, "ShadeLeft", Vector2(c.x - half.x, c.y), Vector2(Far, half.y * 2), Vector2(1, 0.5f)),
      Shade(root, "ShadeRight", Vector2(c.x + half.x, c.y), Vector2(Far, half.y * 2), Vector2(0, 0.5f)),
  };
  // The picture's lower edge, where the fingertip is, comes to -800 + 190 - 95 = -705, which is 20
  // above the button's top at -725.
  engine::Image* hand = Picture(root, "Hand", PointingHand(), c + Vector2(60, 190), Vector2(190, 190));
  hand->gameObject().SetActive(false);
  tutorial->handObjects = {&hand->gameObject()};
  return tutorial;
}

UIModule::ItemUnlockedShowcase* CreateItemUnlockedShowcase(GameObject& storeRoot) {
  GameObject& root = UI::Stretched(storeRoot, "ItemUnlockedShowcase")->gameObject();
  auto* showcase = root.AddComponent<UIModule::ItemUnlockedShowcase>();
  GameObject& content = UI::Stretched(root, "Content")->gameObject();
  // Only the content is switched off; the root with the component stays active and can bring the
  // content up later.
  content.SetActive(false);
  showcase->content = &content;
  // Translucent, so the won item keeps turning in the preview behind; it takes the taps meant for the cells.
  UI::Backdrop(content, "Backdrop", Color(0.16f, 0.1f, 0.25f, 0.55f));
  const DoubleLabel headline =
      MakeDoubleLabel(content, "Headline", "", 110, Vector2(0, 600), Vector2(1000, 300), ScreenArt::TitleOutline);
  showcase->itemUnlockedTextMeshOutline = headline.outline;
  showcase->itemUnlockedTextMesh = headline.text;

  // The buttons have a group of their own, so they can be shown or hidden apart from the headline.
  GameObject& buttons = UI::Stretched(content, "Buttons")->gameObject();
  showcase->buttonsContent = &buttons;
  engine::Button* useIt = UI::LabelledButton(buttons, "UseIt", UIModule::ItemUnlockedShowcase::UseItText,
                                             Vector2(0, -650), Vector2(560, 180), ScreenArt::VideoButtonGreen);
  UI::Caption(*useIt)->SetColor(Color(1, 1, 1, 1));
  UI::Caption(*useIt)->SetOutline(VideoOutline, 4.0f);
  UI::Caption(*useIt)->SetFontSize(80);
  useIt->onClick.Add(showcase, &UIModule::ItemUnlockedShowcase::UseIt);
  showcase->tryItButton = &useIt->transform();
  engine::Text* skip = UI::Label(buttons, "MaybeLater", UIModule::ItemUnlockedShowcase::SkipText, 56, Vector2(0, -820),
                                 Vector2(480, 110));
  skip->SetColor(Color(1, 1, 1, 1));
  // The label has no image behind it, so the text itself must catch the taps for the button added
  // below.
  skip->SetRaycastTarget(true);
  skip->gameObject().AddComponent<engine::Button>()->onClick.Add(showcase, &UIModule::ItemUnlockedShowcase::MaybeLater);
  showcase->skipTextMesh = skip;
  return showcase;
}

void CreateStoreEntryPoints(GameObject& screen) {
  CreateStoreButton(screen);
  CreatePriceTag(screen);
}

}  // namespace Main::Prefabs
