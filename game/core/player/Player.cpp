#include "game/core/player/Player.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/Hand.h"

namespace Main::CoreModule {

void Player::SetState(PlayerState state) {
  state_ = state;
  StateUpdated(state);
}

engine::Transform* Player::HandTransform() const { return hand ? &hand->transform() : nullptr; }

Glacette* Player::GetGlacette(int32_t index) const {
  if (index < 0 || index >= GlacettesCount()) return nullptr;
  return glacettes[static_cast<size_t>(index)];
}

engine::Vector3 Player::StackEndPosition() const {
  if (!glacettes.empty()) return glacettes.back()->transform().position();
  return content ? content->position() : transform().position();
}

bool Player::IsShieldActive() const { return false; }
bool Player::IsMagnetActive() const { return false; }

void Player::AddGlacette(const GlacetteData*) {}
void Player::AddIceCreamCone(int32_t) {}
void Player::AddFlexIceCream(const ColorProfile*) {}
void Player::AddFrozenYogurt(CoreModule::FrozenYogurt) {}
void Player::AddSundae() {}
void Player::AddStartingGlacette() {}
void Player::RemoveGlacette(Glacette*) {}
void Player::RemoveAllGlacettes() {}
void Player::ReattachGlacette(Glacette*) {}
void Player::PropagateTextureBomb(Glacette*, TextureBomb) {}
void Player::OnPowerUpCollected(PowerUp) {}
void Player::OnPowerUpExpired(PowerUp) {}
void Player::Kill() {}

void Player::Awake() {
  Instance = this;
  currentMoveSpeed = moveSpeed;
}
void Player::OnEnable() {}
void Player::OnDisable() {}
void Player::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void Player::Update() {}

}  // namespace Main::CoreModule
