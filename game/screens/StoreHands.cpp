#include "game/screens/StoreHands.h"

namespace Main::UIModule {

void StoreHands::ResetAndShow() {}
void StoreHands::Hide() {}
void StoreHands::ResetMainShowcase() {}
void StoreHands::CenterShowcase(int32_t) {}
void StoreHands::ResetShowcaseElementsBackgrounds() {}
void StoreHands::ShowcaseHand(int32_t) {}
engine::GameObject* StoreHands::MainShowcaseObject() const { return nullptr; }
engine::Transform* StoreHands::MainShowcaseRotator() const { return nullptr; }

}  // namespace Main::UIModule
