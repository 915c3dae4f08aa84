/*
 * Builds the level screen's in-run panels as children of one screen object. Text goes through one
 * label helper that fixes the bold outlined look, and both coin displays share one pill builder. A
 * panel's objects are created before its screen component is added, and the component then
 * receives its pointers and settings here. Where a display has a separate content object, the
 * component sits on the parent, so switching the content off leaves the component's own object
 * active.
 */
#include "game/prefabs/InRunScreenPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/CoinsCollected.h"
#include "game/screens/Level.h"
#include "game/screens/Money.h"
#include "game/screens/MoneyForTasks.h"
#include "game/screens/SlideToPlay.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {
namespace {
using engine::Color;
using engine::Vector2;
namespace PromptUI = Services::PromptUI;
using ScreenArt::CoinSprite;
using ScreenArt::Picture;

const Color TextOutline(0.24f, 0.16f, 0.36f, 1.0f);
const Color PillColor(0.22f, 0.17f, 0.36f, 0.45f);
const Color TaskTextColor(0.6f, 1.0f, 0.5f, 1.0f);
const Color TaskTextOutline(0.12f, 0.4f, 0.16f, 1.0f);
// Enough for a few tallies at once, each with the flying texts of a quick burst.
constexpr int TaskTextCount = 12;

// The white space of a long text never breaks it: with wrapping off, an amount or level name stays
// on one line even when it is wider than size.
engine::Text* RunLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                       Vector2 pos, Vector2 size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  engine::Text* label = ScreenArt::OutlinedLabel(parent, name, text, fontSize, pos, size, TextOutline);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetAlignment(alignment);
  label->SetWordWrap(false);
  return label;
}

// A translucent pill with the coin at its left and the amount beside it.
engine::Text* CoinPill(engine::GameObject& content, Vector2 size) {
  // A corner radius of half the height turns both ends into semicircles.
  Picture(content, "Pill",
          engine::SpriteRegistry::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.5f),
          Vector2(0, 0), size, PillColor);
  // Eight units stay free above and below the coin. For a 260 by 100 pill the coin is 84 wide and
  // spans x -122 to -38.
  const float icon = size.y - 16.0f;
  Picture(content, "Icon", CoinSprite(), Vector2(-size.x * 0.5f + 8.0f + icon * 0.5f, 0), Vector2(icon, icon));
  // The 40 is 8 left of the coin, 16 between coin and text and 16 at the right end. At 260 by 100
  // the text is 136 wide, from -22 to 114.
  const float textWidth = size.x - icon - 40.0f;
  return RunLabel(content, "Amount", "0", size.y * 0.55f, Vector2(size.x * 0.5f - 16.0f - textWidth * 0.5f, 0),
                  Vector2(textWidth, size.y), engine::TextAnchor::MiddleLeft);
}

void CreateMoneyForTasks(engine::GameObject& screen) {
  engine::GameObject& panel = PromptUI::Stretched(screen, "MoneyForTasks")->gameObject();
  for (int i = 0; i < TaskTextCount; ++i) {
    engine::Text* label = RunLabel(panel, "TaskText" + std::to_string(i), "", 64, Vector2(0, 0), Vector2(320, 100));
    // Anchored to the panel's bottom left corner, so positions given to a label count from there
    // and not from the centre.
    label->GetComponent<engine::RectTransform>()->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    label->SetColor(TaskTextColor);
    // Replaces the outline that RunLabel has just set.
    label->SetOutline(TaskTextOutline, 3.0f);
    label->SetEnabled(false);
  }
  panel.AddComponent<UIModule::MoneyForTasks>();
}

void CreateLevelLabel(engine::GameObject& screen) {
  engine::Text* label = RunLabel(screen, "Level", "", 104, Vector2(0, -280), Vector2(900, 150));
  // With the anchor at the top centre, the -280 above places the label below the top edge whatever
  // the screen's height.
  label->GetComponent<engine::RectTransform>()->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  label->gameObject().AddComponent<UIModule::Level>()->textMesh = label;
}

// A fingertip in its ring, between arrows to either side: drag sideways to start.
void CreateSlideToPlay(engine::GameObject& screen) {
  engine::GameObject& hint =
      PromptUI::Placed(screen, "SlideToPlay", Vector2(0, 440), Vector2(420, 200), Vector2(0.5f, 0))->gameObject();
  const Color soft(1, 1, 1, 0.55f);
  Picture(hint, "Ring", engine::SpriteRegistry::Circle(160, 10.0f), Vector2(0, 0), Vector2(160, 160), soft);
  Picture(hint, "Fingertip", engine::SpriteRegistry::Get("circle"), Vector2(0, 0), Vector2(96, 96));
  Picture(hint, "Right", engine::SpriteRegistry::Get("arrow-right"), Vector2(150, 0), Vector2(90, 90), soft);
  engine::Image* left =
      Picture(hint, "Left", engine::SpriteRegistry::Get("arrow-right"), Vector2(-150, 0), Vector2(90, 90), soft);
  // The same arrow sprite mirrored by a negative x scale, so it points left.
  left->transform().SetLocalScale(engine::Vector3(-1, 1, 1));
  auto* slide = hint.AddComponent<UIModule::SlideToPlay>();
  slide->speed = 2.5f;
  slide->rotationSpeed = 5.0f;
  slide->offset = 180.0f;
  slide->angle = 10.0f;
}

void CreateCoinsCollected(engine::GameObject& screen) {
  engine::GameObject& panel = PromptUI::Stretched(screen, "CoinsCollected")->gameObject();
  const Vector2 size(260, 100);
  // The start position comes from the screen class's own constants, so layout and slide cannot
  // drift apart.
  engine::RectTransform* content = PromptUI::Placed(
      panel, "Content", Vector2(UIModule::CoinsCollected::SlideDistance, UIModule::CoinsCollected::RestHeight), size,
      Vector2(1, 1));
  // The pivot matches the top right anchor, so the position describes the pill's top right corner.
  content->SetPivot(Vector2(1, 1));
  engine::Text* amount = CoinPill(content->gameObject(), size);
  content->gameObject().SetActive(false);
  auto* coins = panel.AddComponent<UIModule::CoinsCollected>();
  coins->content = &content->gameObject();
  coins->contentRectTransform = content;
  coins->textMesh = amount;
}

void CreateMoney(engine::GameObject& screen) {
  const Vector2 size(340, 110);
  engine::GameObject& root = PromptUI::Placed(screen, "Money", Vector2(-200, -110), size, Vector2(1, 1))->gameObject();
  engine::GameObject& content = PromptUI::Stretched(root, "Content")->gameObject();
  CoinPill(content, size);
  auto* money = root.AddComponent<UIModule::Money>();
  money->content = &content;
  // Found by the name CoinPill gives the coin, so the pill must be built first and the two names
  // must stay equal.
  money->iconTransform = content.transform().Find("Icon")->gameObject().GetComponent<engine::RectTransform>();
}
}  // namespace

// The two coin displays come last and so draw over the hint and the task texts where they overlap.
void CreateInRunPanels(engine::GameObject& screen) {
  CreateMoneyForTasks(screen);
  CreateLevelLabel(screen);
  CreateSlideToPlay(screen);
  CreateCoinsCollected(screen);
  CreateMoney(screen);
}

}  // namespace Main::Prefabs
