#include "game/screens/StoreShowcaseElement.h"

namespace Main::UIModule {

void StoreShowcaseElement::Setup(ElementType elementType, int32_t elementId) {
  type = elementType;
  id = elementId;
}

void StoreShowcaseElement::SetBackground(ShowcaseBackground background) { background_ = background; }

void StoreShowcaseElement::SelectElement() {}

}  // namespace Main::UIModule
