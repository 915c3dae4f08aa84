#include "game/prefabs/VfxPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace Main::Prefabs {

namespace {

using engine::GameObject;

// One burst of small pieces flung out and falling; the object goes once the last piece is gone.
void BuildExplosion(GameObject& root) {
  auto* ps = Burst(root, 0.5f, {0.5f, 0.9f}, {0.12f, 0.25f},
                   {engine::Color(1.0f, 0.55f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)}, 24.0f);
  ps->main().startSpeed = engine::MinMaxCurve(3.0f, 6.0f);
  ps->main().gravityModifier = engine::MinMaxCurve(1.5f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.3f;
  root.GetComponent<engine::ParticleSystemRenderer>()->SetMesh(engine::Primitives::Box({1.0f, 1.0f, 1.0f}));
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {{VfxFolder + "glacette-explosion", BuildExplosion}};
  return entries;
}

}  // namespace

void RegisterVfxPrefabs() { Entries().Register(); }

const std::vector<std::string>& VfxPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
