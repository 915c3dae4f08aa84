/*
 * Builds the UI of the end-of-level multiplier dial and of the coin flight that starts from its
 * buttons. CreateEndOfLevelMeter makes just the two stretched components and gives each its build
 * function as buildContent, so the art waits until that callback runs. BuildRVMeterContent then
 * lays out the amount, the dial and both buttons and stores pointers to them in the meter, while
 * BuildMoneyTransferContent sets up the anchors and the coin stacks. Both builders use the same
 * button position constants under the same root, which keeps the flight's start on the pressed
 * button.
 */
#include "game/prefabs/EndOfLevelMeterPrefabs.h"

#include <cmath>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/MoneyTransfer.h"
#include "game/screens/RVMeter.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::Vector2;
namespace UI = Services::PromptUI;

namespace {

const Color TextOutline(0.3f, 0.2f, 0.46f, 1.0f);
const Color DialPlate(1.0f, 1.0f, 1.0f, 0.18f);
const Color ButtonViolet(0.66f, 0.54f, 0.92f, 1.0f);

// One plate of the dial. The array below runs from left to right on screen, and its length divides
// the arrow's swing, so another entry narrows each plate's share while the plates keep their size
// of 120 by 170.
struct Segment {
  int32_t multiplier;
  Color color;
};
// Mint at the edges, sky blue between, pink for the best one in the middle.
const Segment Segments[] = {{2, Color(0.55f, 0.86f, 0.62f, 1.0f)},
                            {3, Color(0.52f, 0.74f, 0.97f, 1.0f)},
                            {5, Color(0.98f, 0.56f, 0.72f, 1.0f)},
                            {3, Color(0.52f, 0.74f, 0.97f, 1.0f)},
                            {2, Color(0.55f, 0.86f, 0.62f, 1.0f)}};

// The flight starts from the button that was pressed.
const Vector2 MultiplierButtonPos(0, -300);
const Vector2 MultiplierButtonSize(640, 190);
const Vector2 PassButtonPos(0, -540);
const Vector2 PassButtonSize(460, 120);
const Vector2 DialPivot(0, 60);
constexpr float SegmentRadius = 400.0f;
constexpr float CoinSize = 96.0f;
constexpr int StackCount = 8;

// A tapered needle with a round foot, pointing up.
std::shared_ptr<engine::Sprite> ArrowSprite() {
  // Painted on the first call and kept, so later dials share the sprite. u runs across the icon
  // and v upwards.
  static const auto sprite = ScreenArt::PaintedIcon(
      "meter-arrow", 128,
      [](float u, float v) {
        const float du = std::fabs(u - 0.5f);
        const bool foot = du * du + (v - 0.12f) * (v - 0.12f) <= 0.1f * 0.1f;
        // The shaft's half width shrinks with height: 0.08 * 0.88 + 0.015 = 0.085 at the foot's
        // centre and about 0.017 at the tip. The foot's radius of 0.1 is larger than that, so it
        // covers the flat lower end of the shaft.
        return foot || (v >= 0.12f && v <= 0.98f && du <= 0.08f * (1.0f - v) + 0.015f);
      },
      [](float, float v) { return Color::Lerp(Color(0.46f, 0.32f, 0.62f, 1.0f), Color(0.98f, 0.5f, 0.66f, 1.0f), v); });
  return sprite;
}

engine::Text* AmountLabel(engine::GameObject& parent, const std::string& name, float fontSize) {
  engine::Text* label = ScreenArt::OutlinedLabel(parent, name, "", fontSize, Vector2(0, 0),
                                                 Vector2(700, fontSize * 1.4f), TextOutline, 4.0f);
  label->SetFontStyle(engine::FontStyle::Bold);
  // Without wrapping a large amount stays on one line.
  label->SetWordWrap(false);
  return label;
}

// A centred row that RVMeter lays out as the amount followed by its coin.
engine::Text* AmountRow(engine::GameObject& parent, const std::string& name, Vector2 pos, float fontSize,
                        engine::Image*& coin) {
  engine::GameObject& row = UI::Placed(parent, name, pos, Vector2(700, fontSize * 1.4f))->gameObject();
  engine::Text* label = AmountLabel(row, "Amount", fontSize);
  // The coin goes back through the reference parameter, so callers pass the meter's own field and
  // have it filled here. It is a square as tall as the font size, 96 for the base value and 56 for
  // the pass amount.
  coin = ScreenArt::Picture(row, "Coin", ScreenArt::CoinSprite(), Vector2(0, 0), Vector2(fontSize, fontSize));
  return label;
}

// Appends to multipliers, multiplierImages and multiplierColors in step, so one index means the
// same plate in all three. A second call for the same meter would append a second set.
void BuildDial(UIModule::RVMeter& meter, engine::GameObject& content) {
  engine::GameObject& dial = UI::Placed(content, "Dial", DialPivot, Vector2(10, 10))->gameObject();
  const int n = static_cast<int>(std::size(Segments));
  const auto plate = engine::SpriteRegistry::RoundedRect(96, 136, 28);
  for (int i = 0; i < n; ++i) {
    // Segment i spans the arrow's positions ((n - 1 - i) / n, (n - i) / n); it sits at their middle.
    const float angle = -UIModule::RVMeter::ArrowSwing + 2.0f * UIModule::RVMeter::ArrowSwing *
                                                             (static_cast<float>(n - i) - 0.5f) / static_cast<float>(n);
    // Positive angles turn counter-clockwise, hence the minus before the sine. With five segments,
    // i = 0 gives 4.5 / 5 = 0.9 of the sweep, an angle of +0.8 * ArrowSwing on the left; i = 2
    // gives 0, straight above the pivot; i = 4 mirrors the first on the right.
    const float rad = angle * engine::Mathf::Deg2Rad;
    const Vector2 pos(-SegmentRadius * std::sin(rad), SegmentRadius * std::cos(rad));
    engine::Image* image =
        ScreenArt::Picture(dial, "Segment" + std::to_string(i), plate, pos, Vector2(120, 170), Segments[i].color);
    // The plate turns by the angle of its place on the arc, so its lower edge faces the pivot and
    // its label leans with it.
    image->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    AmountLabel(image->gameObject(), "Multiplier", 54)->SetText("x" + std::to_string(Segments[i].multiplier));
    meter.multipliers.push_back(Segments[i].multiplier);
    meter.multiplierImages.push_back(image);
    // A lighter shade of the plate, 35 % of the way to white: the red of an outer plate goes from
    // 0.55 to 0.55 + 0.45 * 0.35 = 0.71.
    meter.multiplierColors.push_back(Color::Lerp(Segments[i].color, Color::white, 0.35f));
  }
  engine::Image* arrow = ScreenArt::Picture(dial, "Arrow", ArrowSprite(), Vector2(0, 0), Vector2(90, 330));
  // This is the centre of the foot painted in ArrowSprite (v = 0.12), so turning arrowRotator
  // swings the tip about the foot. The two values have to change together.
  arrow->rectTransform().SetPivot(Vector2(0.5f, 0.12f));
  // With the pivot set, this puts the foot's centre on the dial's origin, the point SegmentRadius
  // is measured from.
  arrow->rectTransform().SetAnchoredPosition(Vector2(0, 0));
  meter.arrowRotator = &arrow->transform();
}

}  // namespace

EndOfLevelMeter CreateEndOfLevelMeter(engine::GameObject& root) {
  EndOfLevelMeter made;
  made.rvMeter = UI::Stretched(root, "RVMeter")->gameObject().AddComponent<UIModule::RVMeter>();
  made.rvMeter->buildContent = BuildRVMeterContent;
  made.moneyTransfer = UI::Stretched(root, "MoneyTransfer")->gameObject().AddComponent<UIModule::MoneyTransfer>();
  made.moneyTransfer->buildContent = BuildMoneyTransferContent;
  return made;
}

void BuildRVMeterContent(UIModule::RVMeter& meter) {
  engine::GameObject& content = UI::Stretched(meter.gameObject(), "Content")->gameObject();
  // Only this child is switched off; the meter's own object stays active, so its component is not
  // switched off with the panel.
  content.SetActive(false);
  meter.content = &content;

  meter.baseValueTextMesh = AmountRow(content, "BaseValue", Vector2(0, 620), 96, meter.baseValueCoinImage);
  ScreenArt::Picture(content, "DialPlate", engine::SpriteRegistry::RoundedRect(256, 160, 64),
                     DialPivot + Vector2(0, 300), Vector2(960, 330), DialPlate);
  BuildDial(meter, content);

  // The caption is empty because the amount row added below takes its place.
  engine::Button* select =
      UI::LabelledButton(content, "MultiplierButton", "", MultiplierButtonPos, MultiplierButtonSize, ButtonViolet);
  ScreenArt::Picture(select->gameObject(), "Video", ScreenArt::VideoSprite(), Vector2(-220, 0), Vector2(120, 120));
  meter.multipliedValueTextMesh =
      AmountRow(select->gameObject(), "MultipliedValue", Vector2(60, 0), 84, meter.multipliedValueCoinImage);
  select->onClick.Add(&meter, [m = &meter] { m->SelectMultiplier(); });
  meter.multiplierButtonCanvasGroup = select->gameObject().AddComponent<engine::CanvasGroup>();

  engine::Button* pass =
      UI::LabelledButton(content, "PassButton", "", PassButtonPos, PassButtonSize, ScreenArt::PassPlate);
  meter.passTextMesh = AmountRow(pass->gameObject(), "Pass", Vector2(0, 0), 56, meter.passCoinImage);
  pass->onClick.Add(&meter, [m = &meter] { m->Pass(); });
  meter.passObject = &pass->gameObject();
  meter.passButtonCanvasGroup = pass->gameObject().AddComponent<engine::CanvasGroup>();
  // The button is hidden twice, by alpha and by being inactive, so activating passObject alone
  // shows nothing until the alpha is raised as well.
  meter.passButtonCanvasGroup->SetAlpha(0.0f);
  meter.passObject->SetActive(false);
}

void BuildMoneyTransferContent(UIModule::MoneyTransfer& transfer) {
  engine::GameObject& root = transfer.gameObject();
  transfer.commitRVFlowAnchor =
      &UI::Placed(root, "CommitRVFlowAnchor", MultiplierButtonPos, Vector2(10, 10))->transform();
  transfer.skipRVFlowAnchor = &UI::Placed(root, "SkipRVFlowAnchor", PassButtonPos, Vector2(10, 10))->transform();
  transfer.localAnchor = UI::Placed(root, "Landing", Vector2(0, 0), Vector2(10, 10));
  for (int i = 0; i < StackCount; ++i) {
    // A stack moves as one rect with its three coins. At CoinSize 96 they sit at y = -19.2, 0 and
    // 19.2 and are 76.8 tall, so they overlap and stay within the rect's height of 134.4.
    engine::RectTransform* stack =
        UI::Placed(root, "Stack" + std::to_string(i), Vector2(0, 0), Vector2(CoinSize, CoinSize * 1.4f));
    // Three coins on top of each other, the top one highest.
    for (int c = 0; c < 3; ++c)
      ScreenArt::Picture(stack->gameObject(), "Coin" + std::to_string(c), ScreenArt::CoinSprite(),
                         Vector2(0, -CoinSize * 0.2f + CoinSize * 0.2f * c), Vector2(CoinSize, CoinSize * 0.8f));
    stack->gameObject().SetActive(false);
    transfer.stacks.push_back(stack);
  }
}

}  // namespace Main::Prefabs
