/*
 * Picks one wheel on waking, gives its colour strip to the disc's material and then hangs a
 * multiplier label under the disc for each segment. The strip is set before the labels, so a label
 * template that fails to load still leaves the disc coloured.
 */
#include "game/entities/vip/WheelGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/helpers/CollectionsExtensions.h"

namespace Main::CoreModule {

void WheelGenerator::Awake() {
  if (wheels.empty() || !wheelMeshRenderer) {
    engine::Log::Error("Wheel generator: no wheel or no disc to show it on.");
    return;
  }
  wheel = CollectionsExtensions::GetRandom(wheels);
  if (!wheel) return;
  wheelMeshRenderer->material()->SetTexture("_ColorMap", wheel->GenerateColorMap());
  PlaceLabels();
}

void WheelGenerator::PlaceLabels() {
  float angle = 0.0f;
  bool first = true;
  for (const std::shared_ptr<WheelSegment>& segment : wheel->Segments()) {
    engine::GameObject* label = engine::Instantiate(MultiplierPrefabPath, &wheelMeshRenderer->transform());
    if (!label) return;
    auto* text = label->GetComponentInChildren<engine::TextMesh>();
    if (!text) {
      engine::Log::Error("Wheel generator: the multiplier template has no label.");
      return;
    }
    text->SetText(std::to_string(segment->Multiplier()) + "X");
    // The text's parent is turned rather than the text, so the text swings around the parent's
    // pivot.
    if (engine::Transform* parent = text->transform().parent())
      parent->SetLocalRotation(engine::Quaternion::Euler(0.0f, FirstLabelAngle + angle, 0.0f));
    // As in the colour keys, segment 0 counts half because it straddles the seam: 90, 180 and 90
    // degrees give running angles of 0, 45 and 225.
    angle += first ? static_cast<float>(segment->Degrees()) / 2.0f : static_cast<float>(segment->Degrees());
    first = false;
  }
}

}  // namespace Main::CoreModule
