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

// Frost flakes puffed out along the system's forward axis, which the freeze effect turns upward.
void BuildFreeze(GameObject& root) {
  auto* ps = Burst(root, 0.6f, {0.4f, 0.8f}, {0.08f, 0.18f},
                   {engine::Color(0.7f, 0.86f, 1.0f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)}, 30.0f);
  ps->main().startSpeed = engine::MinMaxCurve(1.5f, 3.5f);
  ps->main().gravityModifier = engine::MinMaxCurve(0.3f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 40.0f;
  ps->shape().radius = 0.4f;
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {{VfxFolder + "glacette-explosion", BuildExplosion},
                                      {VfxFolder + "glacette-freeze", BuildFreeze}};
  return entries;
}

}  // namespace

void RegisterVfxPrefabs() { Entries().Register(); }

const std::vector<std::string>& VfxPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
