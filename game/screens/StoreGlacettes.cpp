#include "game/screens/StoreGlacettes.h"

namespace Main::UIModule {

void StoreGlacettes::ResetAndShow() {}
void StoreGlacettes::Hide() {}
void StoreGlacettes::ResetMainShowcase() {}
void StoreGlacettes::CenterShowcase(int32_t) {}
void StoreGlacettes::ResetShowcaseElementsBackgrounds() {}
void StoreGlacettes::ShowcaseGlacette(int32_t) {}
void StoreGlacettes::UpdateJuiceMap(const std::vector<engine::Color>&, const std::vector<float>&) {}
engine::Transform* StoreGlacettes::MainShowcaseRotator() const { return nullptr; }
void StoreGlacettes::Awake() {}

}  // namespace Main::UIModule
