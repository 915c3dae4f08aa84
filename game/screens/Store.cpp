#include "game/screens/Store.h"

#include "game/helpers/PublishedInstance.h"

namespace Main::UIModule {

Store::Store() = default;

void Store::Awake() { Instance = this; }

void Store::Update() {}

void Store::OnDestroy() { ReleaseInstance(this, Instance); }

void Store::ShowStore() {}
void Store::HideStore() {}
void Store::ShowGlacettesMenu() {}
void Store::ShowHandsMenu() {}
void Store::OnElementSelected(ElementType, int32_t) {}

}  // namespace Main::UIModule
