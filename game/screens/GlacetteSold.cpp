/*
 * Turns each sale event into a money label that pops above the sold treat and vanishes after
 * PopDuration. Awake gathers the labels and the canvas; the event handler picks a label, sets its
 * text and starts Pop, which animates it. The world point is fixed at the moment of sale, so the
 * label does not depend on the treat afterwards.
 */
#include "game/screens/GlacetteSold.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/helpers/Easings.h"
#include "game/screens/SaleTexts.h"

namespace Main::UIModule {

GlacetteSold::GlacetteSold() { ListenWhileEnabled(CoreModule::Player::GlacetteSold, &GlacetteSold::OnGlacetteSold); }

void GlacetteSold::Awake() {
  textMeshes = GetComponentsInChildren<engine::Text>(true);
  if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) canvasRectTransform = &canvas->rectTransform();
}

void GlacetteSold::OnGlacetteSold(CoreModule::Glacette* glacette, int32_t multiplier) {
  if (!glacette || textMeshes.empty()) return;
  const engine::Vector3 p = glacette->transform().position();
  float dy = Height;
  // Below the tenth step the height stays at 2.0; from there on it falls between 1.5 and 2.1.
  if (multiplier >= SpreadMultiplier) dy += engine::Random::Range(SpreadBelow, SpreadAbove);
  const float dx = engine::Random::Range(-SideSpread, SideSpread);

  engine::Text* label = textMeshes.front();
  // The label just taken goes to the back: A, B, C becomes B, C, A, so the one lent longest ago is
  // reused first.
  std::rotate(textMeshes.begin(), textMeshes.begin() + 1, textMeshes.end());
  // Later siblings are drawn over earlier ones, so the newest sale stays on top.
  label->transform().SetAsLastSibling();
  label->SetText(MoneyText(glacette->Value() * static_cast<float>(multiplier)));
  StartCoroutine(Pop(label, engine::Vector3(p.x + dx, p.y + dy, p.z)));
}

engine::Routine GlacetteSold::Pop(engine::Text* label, engine::Vector3 point) {
  label->SetEnabled(true);
  engine::RectTransform& rect = label->rectTransform();
  const float start = engine::Time::time();
  for (float u; (u = (engine::Time::time() - start) / PopDuration) < 1.0f; co_await engine::NextFrame()) {
    // The scale starts at half size and springs to full size.
    label->transform().SetLocalScale(engine::Vector3::one * (0.5f + 0.5f * Easings::ElasticEaseOut(u)));
    // The canvas point is worked out anew each frame, so the label stays over its world point
    // while the camera moves.
    rect.SetAnchoredPosition(CanvasPointOf(point, canvasRectTransform));
  }
  label->transform().SetLocalScale(engine::Vector3::one);
  rect.SetAnchoredPosition(CanvasPointOf(point, canvasRectTransform));
  label->SetEnabled(false);
}

}  // namespace Main::UIModule
