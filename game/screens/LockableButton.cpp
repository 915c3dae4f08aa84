/*
 * Switches a button between two faces and two answers to a press. Lock sets the flag, sprite and
 * shine together; Select reads that flag and either raises Clicked with feedback or restarts the
 * floating error message.
 */
#include "game/screens/LockableButton.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/helpers/Easings.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/Tween.h"
#include "game/screens/ImageShineAnimator.h"

namespace Main::UIModule {

void LockableButton::Lock(bool locked) {
  isLocked = locked;
  if (buttonImage) buttonImage->SetSprite(locked ? lockedSprite : unlockedSprite);
  if (!shineAnimator) return;
  if (locked) shineAnimator->StopShine();
  else shineAnimator->StartShine();
}

void LockableButton::Select() {
  if (isLocked) {
    if (errorTextMesh) errorTextMesh->SetText(lockedErrorMessage);
    RestartErrorAnimation();
    return;
  }
  Clicked.Invoke();
  SendInteractionFeedback();
}

void LockableButton::Show() { SetShown(content, true); }

void LockableButton::Hide() { SetShown(content, false); }

void LockableButton::OnEnable() { SetShown(errorTextMesh, false); }

void LockableButton::RestartErrorAnimation() {
  // Stops every coroutine of this component, including any started by a derived class, so that two
  // error animations never move the same text.
  StopAllCoroutines();
  StartCoroutine(ErrorAnimation());
}

engine::Routine LockableButton::ErrorAnimation() {
  engine::Text* text = errorTextMesh;
  if (!text) co_return;
  SetShown(text, true);
  auto* rect = text->GetComponent<engine::RectTransform>();
  // Both colours are white, so only the alpha changes and any tint set on the text is replaced.
  const engine::Color opaque(1, 1, 1, 1), clear(1, 1, 1, 0);
  // Height runs linearly from 80 to 230, so it is 155 halfway, while the ease-in keeps most of the
  // fade for the end.
  engine::Routine rise = Tween(ErrorDuration, [text, rect, opaque, clear](float t) {
    text->SetColor(engine::Color::Lerp(opaque, clear, engine::Mathf::Clamp01(Easings::ExponentialEaseIn(t))));
    if (rect)
      rect->SetAnchoredPosition(
          engine::Vector2(0, ErrorStartY + (ErrorEndY - ErrorStartY) * engine::Mathf::Clamp01(t)));
  });
  co_await std::move(rise);
  SetShown(text, false);
}

}  // namespace Main::UIModule
