/*
 * Covers a level change with a white overlay whose alpha is driven by one coroutine on the
 * handler. Transition starts Run, which fades to white, has AppController load the level while the
 * screen is covered, and then fades back. running_ lets a new request replace the one in progress,
 * and isShowing_ stays true from the start of Run to its end. The overlay is optional: without it
 * the waits and the load are the same.
 */
#include "game/core/app/TransitionsHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/app/AppController.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

TransitionsHandler* TransitionsHandler::Create() {
  auto* root = engine::GameObject::Create("TransitionsHandler");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(OverlaySortingOrder);
  root->AddComponent<engine::CanvasScaler>()->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  auto* overlayObject = engine::GameObject::Create("Overlay", &root->transform());
  auto* rect = overlayObject->AddComponent<engine::RectTransform>();
  // Anchors in opposite corners with a zero size delta stretch the overlay over its whole parent,
  // so it needs no pixel size.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  auto* image = overlayObject->AddComponent<engine::Image>();
  image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  image->SetEnabled(false);
  auto* handler = root->AddComponent<TransitionsHandler>();
  handler->SetOverlay(image);
  return handler;
}

void TransitionsHandler::Awake() { ClaimServiceInstance(this, Instance); }

void TransitionsHandler::OnDestroy() { ReleaseInstance(this, Instance); }

void TransitionsHandler::Transition(LevelType levelType) {
  // The old run is dropped wherever it stood: if it had not yet reached its load, that level is
  // not loaded by it. The new run starts again from alpha 0.
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Run(levelType));
}

void TransitionsHandler::SetAlpha(float alpha) {
  if (overlay) overlay->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

engine::Routine TransitionsHandler::Run(LevelType levelType) {
  isShowing_ = true;
  if (overlay) {
    overlay->SetEnabled(true);
  } else {
    engine::Log::Warning("TransitionsHandler: no overlay, the level loads without a fade");
  }
  const double fadeInStart = engine::Time::timeAsDouble();
  // Alpha follows the clock, not a frame count: 0.15 s in, it is 0.5. The loop ends without having
  // set exactly 1, so the line after it does.
  for (double elapsed = 0.0; elapsed < FadeDuration; elapsed = engine::Time::timeAsDouble() - fadeInStart) {
    SetAlpha(static_cast<float>(elapsed / FadeDuration));
    co_await engine::NextFrame();
  }
  SetAlpha(1.0f);
  AppController::LoadLevelByType(levelType);
  // Taken after the load call returns, so the time that call took does not shorten the fade back.
  const double fadeOutStart = engine::Time::timeAsDouble();
  for (double elapsed = 0.0; elapsed < FadeDuration; elapsed = engine::Time::timeAsDouble() - fadeOutStart) {
    SetAlpha(1.0f - static_cast<float>(elapsed / FadeDuration));
    co_await engine::NextFrame();
  }
  SetAlpha(0.0f);
  if (overlay) overlay->SetEnabled(false);
  isShowing_ = false;
  running_ = {};
}

}  // namespace Main::CoreModule
