/*
 * Builds the texts and buttons of the finish and attaches to each the component that runs it.
 * CreateEndWidgets is the way in: it puts the sale texts and the total on the in-run screen and
 * the multiplier text in the world, then finds the end sequence and slots the banner, tap hint,
 * next button and PERFECT! label into a layer beneath it. The canvas widgets start hidden, by a
 * disabled text, an inactive object or zero alpha. Where the component has to outlive the hiding,
 * it sits on a parent of the object that is switched off.
 */
#include "game/prefabs/EndWidgetPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/prefabs/TemplateKit.h"
#include "game/screens/AdsSequencer.h"
#include "game/screens/FrameAnimators.h"
#include "game/screens/GlacetteSold.h"
#include "game/screens/GlacettesSoldSum.h"
#include "game/screens/LevelCleared.h"
#include "game/screens/Multiplier.h"
#include "game/screens/Next.h"
#include "game/screens/Perfect.h"
#include "game/screens/StackTopFollower.h"
#include "game/screens/TapToContinue.h"
#include "game/screens/TimedAnimators.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {
namespace {
using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace UI = Services::PromptUI;

const Color SaleOutline(0.16f, 0.45f, 0.2f, 1.0f);
const Color SumOutline(0.24f, 0.16f, 0.36f, 1.0f);
const Color BannerPink(0.98f, 0.58f, 0.72f, 1.0f);
const Color StampGold(1.0f, 0.8f, 0.3f, 1.0f);
const Color StampRim(0.93f, 0.55f, 0.2f, 1.0f);
const Color MultiplierGold(1.0f, 0.95f, 0.62f, 1.0f);
// Enough for the quickest run of sales the steps give, a treat every few frames for 0.7 s each.
constexpr int SaleTextCount = 12;
// Top left, beside the balance counter and above the meter's amount and the progression bar.
const Vector2 BannerCentre(-190, -100);
const Vector2 BannerSize(600, 130);

engine::Text* BoldLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                        Vector2 pos, Vector2 size, const Color& outline) {
  engine::Text* label = ScreenArt::OutlinedLabel(parent, name, text, fontSize, pos, size, outline, 4.0f);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetWordWrap(false);
  return label;
}

void CreateSaleTexts(engine::GameObject& screen) {
  engine::GameObject& panel = UI::Stretched(screen, "GlacetteSold")->gameObject();
  for (int i = 0; i < SaleTextCount; ++i) {
    engine::Text* label =
        BoldLabel(panel, "SaleText" + std::to_string(i), "", 72, Vector2(0, 0), Vector2(400, 110), SaleOutline);
    // Anchored to the bottom left corner, so a label's anchored position counts from there and not
    // from the middle of the panel.
    label->rectTransform().SetAnchors(Vector2(0, 0), Vector2(0, 0));
    // Just the text component is off. The object stays active, so enabling the text is enough to
    // show it.
    label->SetEnabled(false);
  }
  // Added last, when the labels already hang beneath its object. No field is pointed at them here,
  // so the hierarchy is the link between them.
  panel.AddComponent<UIModule::GlacetteSold>();
}

void CreateSoldSum(engine::GameObject& screen) {
  engine::GameObject& panel = UI::Stretched(screen, "GlacettesSoldSum")->gameObject();
  engine::GameObject& content =
      UI::Placed(panel, "Content", Vector2(0, -260), Vector2(700, 140), Vector2(0.5f, 1))->gameObject();
  engine::Text* total = BoldLabel(content, "Total", "$ 0", 110, Vector2(0, 0), Vector2(700, 140), SumOutline);
  content.SetActive(false);
  // On the panel and not on the content, so it stays active while the content is hidden.
  auto* sum = panel.AddComponent<UIModule::GlacettesSoldSum>();
  sum->content = &content;
  sum->textMesh = total;
}

// Tilted back as far as the run camera looks down, so the text faces it.
void CreateMultiplierText() {
  // Two objects share the work: the rider carries the follower, and the text hangs beneath it with
  // its own tilt, so moving the rider leaves the tilt alone. The rider is not parented to the
  // screen canvas.
  engine::GameObject* rider = engine::GameObject::Create("MultiplierText");
  rider->AddComponent<UIModule::StackTopFollower>();
  engine::TextMesh* text = Label(*rider, Vector3(0, 0, 0), 0.7f);
  text->SetColor(MultiplierGold);
  text->transform().SetLocalEulerAngles(Vector3(30.0f, 0.0f, 0.0f));
  text->gameObject().AddComponent<UIModule::Multiplier>();
}

// A rosette with a tick in its middle, as a seal pressed onto the banner.
std::shared_ptr<engine::Sprite> StampSprite() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "level-cleared-stamp", 192,
      [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        // The cosine runs through twelve periods per turn, which gives the edge twelve bumps
        // between radius 0.40 and 0.48. That stays inside the icon, whose border is 0.5 from the
        // centre.
        const float scallop = 0.44f + 0.04f * std::cos(12.0f * std::atan2(dy, dx));
        return std::hypot(dx, dy) <= scallop;
      },
      [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::hypot(dx, dy);
        // The tick: a short stroke down to (0.44, 0.34), then a long one up to the right.
        const auto near = [u, v](float ax, float ay, float bx, float by) {
          const float px = u - ax, py = v - ay, qx = bx - ax, qy = by - ay;
          // Projects the point onto the stroke and clamps to its ends, so the distance is to the
          // segment and not to the endless line. The stroke comes out 0.09 wide with round ends.
          const float t = std::clamp((px * qx + py * qy) / (qx * qx + qy * qy), 0.0f, 1.0f);
          return std::hypot(px - qx * t, py - qy * t) <= 0.045f;
        };
        if (near(0.32f, 0.5f, 0.44f, 0.36f) || near(0.44f, 0.36f, 0.7f, 0.64f)) return Color::white;
        // Bands from the middle outwards: gold up to 0.34, a white ring to 0.38, gold again to
        // 0.4, then the rim colour. A point at r = 0.39 fails both tests and is gold. The tick is
        // tested first, so it lies over the bands.
        return r > 0.34f && r < 0.38f ? Color::white : r > 0.4f ? StampRim : StampGold;
      });
  return sprite;
}

void CreateLevelCleared(engine::GameObject& endScreen) {
  engine::RectTransform* holder = UI::Placed(endScreen, "LevelCleared", BannerCentre, BannerSize, Vector2(0.5f, 1));
  // The scale animator and LevelCleared share the holder, which stays active; the banner beneath
  // it is what gets hidden, both inactive and at alpha 0.
  holder->gameObject().AddComponent<UIModule::UIScaleAnimator>();
  engine::GameObject& banner = UI::Stretched(holder->gameObject(), "Banner")->gameObject();
  auto* group = banner.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  ScreenArt::Picture(banner, "Ribbon",
                     engine::SpriteRegistry::RoundedRect(static_cast<int>(BannerSize.x), static_cast<int>(BannerSize.y),
                                                         BannerSize.y * 0.5f),
                     Vector2(0, 0), BannerSize, BannerPink);
  // The title is 600 - 180 = 420 wide around x = -60, so it ends at x = 150, just where the stamp
  // begins (225 - 75). A change to one of these numbers needs the others checked.
  engine::Text* title =
      BoldLabel(banner, "Title", "LEVEL", 72, Vector2(-60, 0), Vector2(BannerSize.x - 180, BannerSize.y), SumOutline);
  // At 150 the stamp is taller than the 130 of the ribbon, so it sticks out above and below it.
  engine::Image* stamp =
      ScreenArt::Picture(banner, "Stamp", StampSprite(), Vector2(BannerSize.x * 0.5f - 75, 0), Vector2(150, 150));
  stamp->transform().SetLocalEulerAngles(Vector3(0, 0, -14.0f));
  banner.SetActive(false);

  auto* cleared = holder->gameObject().AddComponent<UIModule::LevelCleared>();
  cleared->content = &banner;
  cleared->textMesh = title;
  cleared->stamp = &stamp->transform();
  cleared->canvasGroup = group;
}

void CreateTapToContinue(engine::GameObject& endScreen) {
  engine::Text* hint =
      BoldLabel(endScreen, "TapToContinue", "TAP TO CONTINUE", 64, Vector2(0, 130), Vector2(900, 100), SumOutline);
  // Moves the anchor to the bottom edge, from which the offset of 130 counts.
  hint->rectTransform().SetAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
  hint->SetEnabled(false);
  engine::GameObject& go = hint->gameObject();
  go.AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  // Swings the scale within 6 % of its normal size. It starts disabled, so the hidden hint does
  // not pulse.
  auto* pulse = go.AddComponent<UIModule::SineWaveScaleAnimator>();
  pulse->speed = 4.0f;
  pulse->minScale = Vector3(0.94f, 0.94f, 1.0f);
  pulse->maxScale = Vector3(1.06f, 1.06f, 1.0f);
  pulse->SetEnabled(false);
  // Comes last, when the text, the canvas group and the pulse are already on the same object; no
  // field is set to point at them.
  go.AddComponent<UIModule::TapToContinue>();
}

void CreateNext(engine::GameObject& endScreen) {
  engine::GameObject& holder =
      UI::Placed(endScreen, "Next", Vector2(0, 330), Vector2(560, 170), Vector2(0.5f, 0))->gameObject();
  // Sits on the holder, so it stays active while the button, its content, is hidden.
  auto* next = holder.AddComponent<UIModule::Next>();
  engine::Button* button =
      UI::LabelledButton(holder, "Content", "NEXT", Vector2(0, 0), Vector2(560, 170), ScreenArt::VideoButtonGreen);
  UI::Caption(*button)->SetOutline(ScreenArt::TitleOutline, 3.0f);
  // The listener captures the component by pointer. The button is a child of the component's own
  // object, so the two belong to one hierarchy.
  button->onClick.Add(next, [next] { next->GoNext(); });
  button->gameObject().SetActive(false);
  next->content = &button->gameObject();
}

void CreatePerfect(engine::GameObject& endScreen) {
  engine::Text* label =
      BoldLabel(endScreen, "Perfect", "PERFECT!", 110, Vector2(0, -280), Vector2(800, 150), SumOutline);
  label->rectTransform().SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  // Unlike the banner and the next button, this component sits on the very object that is hidden,
  // so other code has to activate that object. The component is added first and the object
  // switched off after; keep that order.
  label->gameObject().AddComponent<UIModule::Perfect>();
  label->gameObject().SetActive(false);
}
}  // namespace

void CreateEndWidgets(engine::GameObject& screen) {
  CreateSaleTexts(screen);
  CreateSoldSum(screen);
  CreateMultiplierText();

  // Just above the end screen's content, so they show over the finish before it and over its
  // background after, beneath the meter and the payout's blocker.
  auto* sequencer = screen.GetComponentInChildren<UIModule::AdsSequencer>(true);
  // Without an end sequence the three in-run texts above are still made, and just the end screen's
  // widgets are left out.
  if (!sequencer) return;
  engine::GameObject& widgets = UI::Stretched(sequencer->gameObject(), "EndWidgets")->gameObject();
  // The new layer starts as the last child and is moved down to directly after the content. With
  // the children Content, RVMeter, MoneyTransfer and RaycastBlocker it goes to index 1, and the
  // other three shift to 2, 3 and 4. If the sequence has no content, it becomes the first child.
  widgets.transform().SetSiblingIndex(sequencer->content ? sequencer->content->transform().GetSiblingIndex() + 1 : 0);
  CreateLevelCleared(widgets);
  CreateTapToContinue(widgets);
  CreateNext(widgets);
  CreatePerfect(widgets);
}

}  // namespace Main::Prefabs
