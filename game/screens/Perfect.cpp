#include "game/screens/Perfect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Main::UIModule {

void Perfect::Awake() { textMesh = GetComponent<engine::Text>(); }

// Labels here draw through a material of their own, so the underlay colours this label only.
void Perfect::Update() {
  if (!textMesh) return;
  const float turns = HueCyclesPerSecond * engine::Time::time();
  textMesh->fontMaterial().SetColor("_UnderlayColor", engine::Color::HSVToRGB(turns - std::floor(turns), 1.0f, 1.0f));
}

}  // namespace Main::UIModule
