/*
 * Builds the runner's template: a trigger on the root, a content holder, and two power-up rings
 * wired into the Player component. Ring makes each indicator and returns it for the matching
 * tracker field.
 */
#include "game/prefabs/PlayerPrefab.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/effects/TreatShader.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using CoreModule::PowerUp;
using CoreModule::PowerUpIndicator;
using engine::Color;
using engine::GameObject;

// A flat ring lying above the stack; hidden until its power-up starts.
PowerUpIndicator* Ring(GameObject& parent, const char* name, PowerUp powerUp, const Color& color) {
  // Uses the treat shader in place of Part's default, and the _FillAmount set below goes to that
  // material.
  engine::MeshRenderer* renderer =
      Part(parent, name, engine::Primitives::Torus(0.55f, 0.06f), color, {}, {}, CoreModule::TreatShaderName);
  renderer->sharedMaterial()->SetFloat("_FillAmount", 1.0f);
  // Turns off the renderer and not the object, so the indicator beside it stays active and can
  // switch the ring on.
  renderer->SetEnabled(false);
  auto* indicator = renderer->gameObject().AddComponent<PowerUpIndicator>();
  indicator->powerUp = powerUp;
  indicator->meshRenderer = renderer;
  return indicator;
}

void BuildPlayer(GameObject& root) {
  // The trigger goes on this same root. Centred at height 1 and 2 tall, it covers the runner from
  // the floor up to 2.
  root.SetLayer(CoreModule::PhysicsLayers::Stack);
  // Obstacles and collectables see the runner itself on the treat layer, so an empty hand still counts.
  KinematicTrigger(root, {0.0f, 1.0f, 0.0f}, {0.9f, 2.0f, 0.5f});

  // The holder sits 0.75 up and 0.3 back from the runner's origin; Player receives its transform
  // as content.
  GameObject* content = Child(root, "Content", {0.0f, 0.75f, -0.3f});
  auto* player = root.AddComponent<CoreModule::Player>();
  player->content = &content->transform();
  player->shieldTracker = Ring(root, "ShieldIndicator", PowerUp::Shield, Color(0.35f, 0.75f, 1.0f, 1.0f));
  player->magnetTracker = Ring(root, "MagnetIndicator", PowerUp::Magnet, Color(1.0f, 0.3f, 0.3f, 1.0f));
}

}  // namespace

void RegisterPlayerPrefab() {
  // The path is copied explicitly because a string_view does not turn into a std::string by
  // itself.
  static const PrefabTable table = {{std::string(PlayerPrefabPath), BuildPlayer}};
  table.Register();
}

}  // namespace Main::Prefabs
