#include "game/prefabs/PlayerPrefab.h"

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/core/powerups/PowerUpIndicator.h"

namespace Main::Prefabs {

namespace {

using CoreModule::PowerUp;
using CoreModule::PowerUpIndicator;
using engine::Color;
using engine::GameObject;

// A flat ring lying above the stack; hidden until its power-up starts.
PowerUpIndicator* Ring(GameObject& parent, const char* name, PowerUp powerUp, const Color& color) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Torus(0.55f, 0.06f));
  auto material = std::make_shared<engine::Material>("Ring");
  material->SetColor(color);
  material->SetFloat("_FillAmount", 1.0f);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->SetEnabled(false);
  auto* indicator = go->AddComponent<PowerUpIndicator>();
  indicator->powerUp = powerUp;
  indicator->meshRenderer = renderer;
  return indicator;
}

void BuildPlayer(GameObject& root) {
  root.SetLayer(CoreModule::PhysicsLayers::Stack);
  // Obstacles and collectables see the runner itself on the treat layer, so an empty hand still counts.
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* trigger = root.AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter({0.0f, 1.0f, 0.0f});
  trigger->SetSize({0.9f, 2.0f, 0.5f});

  GameObject* content = GameObject::Create("Content", &root.transform());
  content->transform().SetLocalPosition({0.0f, 0.75f, -0.3f});
  auto* player = root.AddComponent<CoreModule::Player>();
  player->content = &content->transform();
  player->shieldTracker = Ring(root, "ShieldIndicator", PowerUp::Shield, Color(0.35f, 0.75f, 1.0f, 1.0f));
  player->magnetTracker = Ring(root, "MagnetIndicator", PowerUp::Magnet, Color(1.0f, 0.3f, 0.3f, 1.0f));
}

}  // namespace

void RegisterPlayerPrefab() { engine::Resources::RegisterPrefab(std::string(PlayerPrefabPath), BuildPlayer); }

}  // namespace Main::Prefabs
