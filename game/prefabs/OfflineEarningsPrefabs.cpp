/*
 * Builds the offline earnings prompt as one tree of objects and hands its texts, coin and content
 * to the OfflineEarnings component on the root. CreateOfflineEarnings makes the canvas and the
 * window, then passes them to the helpers for the amount, the buttons and the confirmation. Texts
 * that depend on the sum start empty, and both button clicks go straight to the prompt's methods.
 * The order of creation matters, because later siblings draw over earlier ones.
 */
#include "game/prefabs/OfflineEarningsPrefabs.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/OfferArt.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/OfflineEarnings.h"
#include "game/screens/TimedAnimators.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

namespace {

using CoreModule::OfflineEarnings;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = Services::PromptUI;
using ScreenArt::OutlinedLabel;
using ScreenArt::Picture;

const Color PlainButton(0.66f, 0.58f, 0.8f, 1.0f);
const Color Gold(1.0f, 0.84f, 0.32f, 1.0f);
const Color RibbonPink(0.99f, 0.55f, 0.62f, 1.0f);

// A label and, drawn first so it lies behind, its copy in a thick outline of the same colour.
struct OutlinedPair {
  // Holds the same words as the label, so a change of text has to be written to both or the old
  // words show behind the new.
  engine::Text* outline;
  engine::Text* label;
};
// Gives both texts the same place and size, so only the wider outline of 6 sticks out around the
// label.
OutlinedPair LabelWithOutlineCopy(GameObject& parent, const char* name, float fontSize, Vector2 pos, Vector2 size) {
  engine::Text* outline =
      OutlinedLabel(parent, std::string(name) + "Outline", "", fontSize, pos, size, ScreenArt::TitleOutline, 6.0f);
  // The face takes the rim's colour too, which turns the copy into one solid shape.
  outline->SetColor(ScreenArt::TitleOutline);
  engine::Text* label = OutlinedLabel(parent, name, "", fontSize, pos, size, ScreenArt::TitleOutline);
  return {outline, label};
}

// The amount with its coin beside it; the prompt centres the two as one group when it opens.
void BuildAmount(GameObject& window, OfflineEarnings& prompt) {
  GameObject& group = UI::Placed(window, "Amount", Vector2(0, 150), Vector2(800, 200))->gameObject();
  const OutlinedPair amount = LabelWithOutlineCopy(group, "Earnings", 130, Vector2(0, 0), Vector2(760, 200));
  amount.label->SetWordWrap(false);
  prompt.earningsOutlineTextMesh = amount.outline;
  prompt.earningsTextMesh = amount.label;
  // Taken from the prompt's own constant, so the drawn coin keeps the width the prompt reckons
  // with when centring.
  const float coin = OfflineEarnings::CoinWidth;
  prompt.coinTransform =
      &Picture(group, "Coin", ScreenArt::CoinSprite(), Vector2(0, 0), Vector2(coin, coin))->rectTransform();
}

// Stacks the video button over the plain claim. With centres at -110 and -330 and heights of 170
// and 120, the first ends at -195 and the second starts at -270, which leaves 75 between them.
void BuildButtons(GameObject& window, OfflineEarnings& prompt) {
  engine::Button* video = UI::LabelledButton(window, "MultiplyEarnings", "", Vector2(0, -110), Vector2(640, 170),
                                             ScreenArt::VideoButtonGreen);
  engine::Text* videoCaption = UI::Caption(*video);
  videoCaption->SetFontSize(64);
  videoCaption->SetOutline(ScreenArt::TitleOutline, 3.0f);
  // Shifted right to make room for the badge, which covers x from -295 to -185 on a button
  // reaching from -320 to 320.
  videoCaption->rectTransform().SetAnchoredPosition(Vector2(40, 0));
  Picture(video->gameObject(), "VideoBadge", OfferArt::VideoBadge(), Vector2(-240, 0), Vector2(110, 110));
  video->onClick.Add(&prompt, &OfflineEarnings::MultiplyEarnings);
  prompt.getMulEarningsTextMesh = videoCaption;

  // Put together by hand because its caption is the two-layer pair, while LabelledButton brings a
  // single caption.
  engine::RectTransform* plainRect = UI::Placed(window, "ClaimBaseEarnings", Vector2(0, -330), Vector2(460, 120));
  auto* plate = plainRect->gameObject().AddComponent<engine::Image>();
  // Made at the button's own 460 by 120 so the corners keep their shape; change both sizes
  // together.
  plate->SetSprite(engine::SpriteRegistry::RoundedRect(460, 120, 40.0f));
  plate->SetColor(PlainButton);
  auto* plain = plainRect->gameObject().AddComponent<engine::Button>();
  const OutlinedPair caption =
      LabelWithOutlineCopy(plainRect->gameObject(), "Caption", 52, Vector2(0, 0), Vector2(440, 110));
  plain->onClick.Add(&prompt, &OfflineEarnings::ClaimBaseEarnings);
  prompt.getBaseEarningsOutlineTextMesh = caption.outline;
  prompt.getBaseEarningsTextMesh = caption.label;
}

// "+$N" rising from below the window's middle once coins are paid; hidden until then.
void BuildConfirmation(GameObject& root, OfflineEarnings& prompt) {
  engine::Text* label =
      OutlinedLabel(root, "CoinsEarned", "", 110, Vector2(0, UIModule::VerticalFadeOutAnimator::RiseFrom),
                    Vector2(900, 180), ScreenArt::TitleOutline, 5.0f);
  label->SetColor(Gold);
  // The text passes over the window, so it must not catch taps meant for the buttons.
  label->gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  label->gameObject().AddComponent<UIModule::VerticalFadeOutAnimator>();
  label->gameObject().SetActive(false);
  prompt.coinsEarnedTextMesh = label;
}

}  // namespace

// Switches off the content alone. The root stays active with its canvas and component, so the
// prompt can work while closed.
OfflineEarnings* CreateOfflineEarnings() {
  GameObject* root = GameObject::Create("OfflineEarnings");
  engine::Canvas* canvas = UI::MakeCanvas(*root, OfflineEarningsSortingOrder);
  auto* prompt = root->AddComponent<OfflineEarnings>();
  prompt->canvas = canvas;
  GameObject& content = UI::Stretched(*root, "Content")->gameObject();
  UI::Backdrop(content, "Backdrop", Color(0.2f, 0.12f, 0.3f, 0.6f));
  GameObject& window = UI::Window(content, "Window", Vector2(880, 1000))->gameObject();
  engine::RectTransform* ribbon = UI::Placed(window, "Ribbon", Vector2(0, 390), Vector2(760, 150));
  auto* ribbonImage = ribbon->gameObject().AddComponent<engine::Image>();
  ribbonImage->SetSprite(engine::SpriteRegistry::RoundedRect(760, 150, 60.0f));
  ribbonImage->SetColor(RibbonPink);
  OutlinedLabel(ribbon->gameObject(), "Title", "OFFLINE EARNINGS", 70, Vector2(0, 0), Vector2(740, 130),
                ScreenArt::TitleOutline);
  BuildAmount(window, *prompt);
  BuildButtons(window, *prompt);
  content.SetActive(false);
  prompt->content = &content;
  // Hung on the root beside the content, so it can show while the content is off; made last, so it
  // draws on top.
  BuildConfirmation(*root, *prompt);
  return prompt;
}

}  // namespace Main::Prefabs
