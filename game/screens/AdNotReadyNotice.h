#pragma once
// The ad-not-ready notice's own appearance: each activation pops the message in, holds it, fades it out
// and hides the notice again, starting over when it is activated anew.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Main::UIModule {

class AdNotReadyNotice : public engine::Behaviour {
 public:
  static constexpr float PopDuration = 0.25f;
  static constexpr float HoldDuration = 1.5f;
  static constexpr float FadeDuration = 0.3f;

  /// The message's box, scaled by the pop and faded by its group.
  engine::Ref<engine::RectTransform> message;
  engine::Ref<engine::CanvasGroup> group;

  void OnEnable() override;

 private:
  engine::Routine Appear();
};

}  // namespace Main::UIModule
