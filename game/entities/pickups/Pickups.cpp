/*
 * Runs two kinds of pickup, the texture bomb and the power-up dispenser. Unpacking level data
 * chooses what each one holds and how it looks, and Update turns and bobs it from the game clock.
 * A Stack collider that enters while the runner is moving collects it once, guarded by a flag: the
 * bomb is passed to the Player with the glacette that touched it, while the dispenser reports its
 * power-up through PowerUpCollected. Tutorial arrows are refreshed at Start and again when remote
 * config values are assigned.
 */
#include "game/entities/pickups/Pickups.h"
#include "game/helpers/GameObjectExtensions.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

constexpr int32_t TextureBombTutorialLevel = 50;
constexpr float BobHeight = 0.1f;
constexpr float ArrowBobHeight = 0.25f;
constexpr float LevelShiftX = 0.5f;

// A full swing takes 1 / perSecond seconds: at 0.5 per second the peak of 1 comes at 0.5 s.
float Wave(float perSecond, float time) { return std::sin(2.0f * engine::Mathf::PI * perSecond * time); }

// Turn and bob from the clock, so every pickup of a kind moves in step.
void Float(engine::Transform* rotator, float rotationSpeed, float movementSpeed) {
  if (!rotator) return;
  const float t = engine::Time::time();
  // Both values are set outright rather than added to, so no error builds up over frames, and any
  // local position given to the rotator is overwritten. A speed of 0.25 gives -90 degrees at 1 s.
  rotator->SetRotation(engine::Quaternion::AngleAxis(-360.0f * rotationSpeed * t, Vector3::up));
  rotator->SetLocalPosition({0.0f, BobHeight * Wave(movementSpeed, t), 0.0f});
}

// The runner's state as a pickup sees it: nothing is taken without a runner.
bool RunnerMoving() { return Player::Instance && Player::Instance->State() == PlayerState::Moving; }

bool TutorialShown(int32_t level) {
  // Level 0 stands for no tutorial, which is what TutorialLevel returns for an unknown power-up.
  // The level must match exactly, so the arrow is gone once the player gets further.
  return RemoteConfigsTracker::PlayerAssist && level != 0 && PlayerInfo::LevelReached() == level;
}

}  // namespace

// ---- TextureBombSpawner ---------------------------------------------------------------------------

bool TextureBombSpawner::UnpackFlexData(const FlexDataList& flexData) {
  // Read into a local first, so a failed unpack or a bomb without catalogue data leaves the
  // current bomb and material unchanged.
  CoreModule::TextureBomb bomb{};
  if (!UnpackFields(flexData, bomb)) return false;
  const TextureBombData* data = TextureBombsDataDistributor::GetTextureBombData(bomb);
  if (!data) return false;  // logged by the catalogue
  textureBomb = bomb;
  if (bombMeshRenderer) {
    const auto material = bombMeshRenderer->material();
    material->SetTexture("_BaseMap", data->Texture());
    material->SetColor("_BaseColor", data->SpawnerColor());
    material->SetFloat("_Scale", data->Scale());
  }
  return true;
}

void TextureBombSpawner::Start() { RefreshArrow(); }

TextureBombSpawner::TextureBombSpawner() {
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &TextureBombSpawner::RefreshArrow);
}

void TextureBombSpawner::RefreshArrow() { SetShown(arrow, TutorialShown(TextureBombTutorialLevel)); }

void TextureBombSpawner::Update() {
  if (!isCollected) Float(rotatorTransform, rotationSpeed, movementSpeed);
}

void TextureBombSpawner::OnTriggerEnter(engine::Collider& other) {
  // RunnerMoving also proves that Player::Instance is set, which the call below relies on.
  if (isCollected || other.gameObject().layer() != PhysicsLayers::Stack || !RunnerMoving()) return;
  auto* glacette = other.GetComponent<Glacette>();
  // Leaves before the flag is set, so a Stack collider without a Glacette does not use up the
  // bomb.
  if (!glacette) return;
  Player::Instance->PropagateTextureBomb(glacette, textureBomb);
  isCollected = true;
  if (rotatorTransform) rotatorTransform->gameObject().SetActive(false);
  SetShown(arrowContainer, false);
  Collected();
}

// ---- PowerUpDispenser -----------------------------------------------------------------------------

std::string PowerUpDispenser::GetPowerUpName(PowerUp powerUp) {
  switch (powerUp) {
    case PowerUp::Magnet: return "Magnet";
    case PowerUp::Grow: return "Grow";
    // Unknown values share the name of the shield here, whereas TutorialLevel gives them 0.
    default: return "Shield";
  }
}

int32_t PowerUpDispenser::TutorialLevel(PowerUp powerUp) {
  switch (powerUp) {
    case PowerUp::Magnet: return 3;
    case PowerUp::Grow: return 42;
    case PowerUp::Shield: return 4;
  }
  return 0;
}

bool PowerUpDispenser::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, powerUp)) return false;
  // An unknown value leaves an invisible dispenser that still hands out that value.
  SetShown(magnetPowerUp, powerUp == PowerUp::Magnet);
  SetShown(growPowerUp, powerUp == PowerUp::Grow);
  SetShown(shieldPowerUp, powerUp == PowerUp::Shield);
  if (powerUp == PowerUp::Magnet) MagnetBirth();
  const int32_t level = PlayerInfo::LevelReached();
  // Levels 3 and 4 are the magnet and shield tutorial levels, but the shift applies to whatever
  // power-up is held. It is relative to the current position, so x 1 becomes 0.5, and a second
  // unpack would move the dispenser again.
  if (level == 3 || level == 4) transform().SetPosition(transform().position() - Vector3(LevelShiftX, 0.0f, 0.0f));
  return true;
}

void PowerUpDispenser::Start() { RefreshArrow(); }

PowerUpDispenser::PowerUpDispenser() {
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &PowerUpDispenser::RefreshArrow);
}

void PowerUpDispenser::RefreshArrow() {
  // The collected test keeps the arrow hidden when remote values are assigned after the pickup was
  // taken.
  if (arrowTransform) arrowTransform->gameObject().SetActive(!collected && TutorialShown(TutorialLevel(powerUp)));
}

void PowerUpDispenser::SetVFXActive(bool active) {
  for (engine::GameObject* go : vfxObjects) SetShown(go, active);
}

void PowerUpDispenser::HideVFX() { SetVFXActive(false); }

void PowerUpDispenser::ShowVFX() { SetVFXActive(true); }

void PowerUpDispenser::Update() {
  if (!isAnimated) return;
  if (arrowTransform)
    arrowTransform->SetLocalPosition({0.0f, ArrowBobHeight * Wave(arrowSpeed, engine::Time::time()), 0.0f});
  Float(rotatorTransform, rotationSpeed, movementSpeed);
}

void PowerUpDispenser::OnTriggerEnter(engine::Collider& other) {
  if (collected || other.gameObject().layer() != PhysicsLayers::Stack || !RunnerMoving()) return;
  if (rotatorTransform) rotatorTransform->gameObject().SetActive(false);
  isAnimated = false;
  // Must be set before RefreshArrow, which reads it to hide the arrow.
  collected = true;
  RefreshArrow();
  if (collectVFX) {
    // Detached so that the effect no longer depends on the dispenser's hierarchy being active.
    collectVFX->transform().SetParent(nullptr, true);
    collectVFX->SetActive(true);
  }
  // Comes last, so whatever it runs finds the dispenser already marked as collected and its
  // visuals hidden.
  PowerUpCollected(powerUp);
}

}  // namespace Main::CoreModule
