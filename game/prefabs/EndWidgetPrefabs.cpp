#include "game/prefabs/EndWidgetPrefabs.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ScreenArt.h"
#include "game/prefabs/TemplateKit.h"
#include "game/screens/GlacetteSold.h"
#include "game/screens/GlacettesSoldSum.h"
#include "game/screens/Multiplier.h"
#include "game/screens/StackTopFollower.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {
namespace {
using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace UI = Services::PromptUI;

const Color SaleOutline(0.16f, 0.45f, 0.2f, 1.0f);
const Color SumOutline(0.24f, 0.16f, 0.36f, 1.0f);
const Color MultiplierGold(1.0f, 0.95f, 0.62f, 1.0f);
// Enough for the quickest run of sales the steps give, a treat every few frames for 0.7 s each.
constexpr int SaleTextCount = 12;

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
    label->rectTransform().SetAnchors(Vector2(0, 0), Vector2(0, 0));
    label->SetEnabled(false);
  }
  panel.AddComponent<UIModule::GlacetteSold>();
}

void CreateSoldSum(engine::GameObject& screen) {
  engine::GameObject& panel = UI::Stretched(screen, "GlacettesSoldSum")->gameObject();
  engine::GameObject& content =
      UI::Placed(panel, "Content", Vector2(0, -260), Vector2(700, 140), Vector2(0.5f, 1))->gameObject();
  engine::Text* total = BoldLabel(content, "Total", "$ 0", 110, Vector2(0, 0), Vector2(700, 140), SumOutline);
  content.SetActive(false);
  auto* sum = panel.AddComponent<UIModule::GlacettesSoldSum>();
  sum->content = &content;
  sum->textMesh = total;
}

// Tilted back as far as the run camera looks down, so the text faces it.
void CreateMultiplierText() {
  engine::GameObject* rider = engine::GameObject::Create("MultiplierText");
  rider->AddComponent<UIModule::StackTopFollower>();
  engine::TextMesh* text = Label(*rider, Vector3(0, 0, 0), 0.7f);
  text->SetColor(MultiplierGold);
  text->transform().SetLocalEulerAngles(Vector3(30.0f, 0.0f, 0.0f));
  text->gameObject().AddComponent<UIModule::Multiplier>();
}

}  // namespace

void CreateEndWidgets(engine::GameObject& screen) {
  CreateSaleTexts(screen);
  CreateSoldSum(screen);
  CreateMultiplierText();
}

}  // namespace Main::Prefabs
