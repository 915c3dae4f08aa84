#pragma once
// Base of the pressable panels: one press-feedback call that raises ClickableElement::OnClick, which the
// event hub turns into the tap vibration, so no panel plays feedback itself.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Main::UIModule {

class ClickableElement : public engine::Behaviour {
 public:
  static inline engine::Event<> OnClick;

 protected:
  void SendInteractionFeedback();
};

}  // namespace Main::UIModule
