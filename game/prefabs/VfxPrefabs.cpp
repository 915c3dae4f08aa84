#include "game/prefabs/VfxPrefabs.h"
#include "game/prefabs/PrefabTable.h"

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
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = 0.5f;
  main.loop = false;
  main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
  main.startSpeed = engine::MinMaxCurve(3.0f, 6.0f);
  main.startSize = engine::MinMaxCurve(0.12f, 0.25f);
  main.startColor =
      engine::MinMaxGradient(engine::Color(1.0f, 0.55f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  main.gravityModifier = engine::MinMaxCurve(1.5f);
  main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  main.stopAction = engine::ParticleSystemStopAction::Destroy;
  ps->emission().rateOverTime = engine::MinMaxCurve(0.0f);
  ps->emission().SetBursts({engine::ParticleSystem::Burst(0.0f, 24.0f)});
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.3f;
  root.AddComponent<engine::ParticleSystemRenderer>()->SetMesh(engine::Primitives::Box({1.0f, 1.0f, 1.0f}));
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {{VfxFolder + "glacette-explosion", BuildExplosion}};
  return entries;
}

}  // namespace

void RegisterVfxPrefabs() { Entries().Register(); }

const std::vector<std::string>& VfxPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
