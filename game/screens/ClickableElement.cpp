/*
 * Raises the shared click event, but only while something listens to it.
 */
#include "game/screens/ClickableElement.h"

namespace Main::UIModule {

void ClickableElement::SendInteractionFeedback() {
  if (OnClick.Count() > 0) OnClick.Invoke();
}

}  // namespace Main::UIModule
