/*
 * Runs the hanging pinatas: a button push on the matching channel swings the bat once, and partway
 * through that swing the body vanishes and its contents are thrown out. The base class owns the
 * idle motion, the swing and the burst, and calls down to Release and then RaiseDestroyed, which
 * each kind fills in. Until then the contents are locked and parked overhead. Pinata collects what
 * already stands near it and parks it in LateUpdate, while GoldenPinata makes its own coins during
 * unpacking.
 */
#include "game/entities/pinatas/Pinatas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelMapper.h"
#include "game/entities/base/EditorScene.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float BatRestYaw = 75.0f;
constexpr float BatSweep = -302.0f;
constexpr float BatRestRoll = -60.0f;
constexpr float BatRollSwing = 40.0f;
// Contents drop from just under the body's centre.
const Vector3 DropOffset(0.0f, -0.38f, 0.0f);

constexpr float TreatSpread = 2.0f, TreatMaxRise = 2.5f;
constexpr float CoinSpread = 4.0f, CoinMaxRise = 5.0f;
constexpr float MinRise = 1.2f;

// GetCoinsCount clamps the index into this table, so -3 gives 5 coins and 9 gives 50.
constexpr int32_t CoinCounts[GoldenPinata::IndicesCount] = {5, 10, 15, 25, 50};

}  // namespace

// ---- PinataBase

PinataBase::PinataBase() { ListenWhileEnabled(TriggerButton::Pushed, &PinataBase::OnPushed); }

void PinataBase::Update() {
  const float t = engine::Time::time();
  const float turn = 2.0f * engine::Mathf::PI * t;
  if (rotatorTransform)
    rotatorTransform->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, swingAmplitude * std::sin(swingSpeed * turn)));
  if (pinataTransform)
    pinataTransform->SetLocalRotation(Quaternion::Euler(0.0f, wiggleAmplitude * std::sin(wiggleSpeed * turn), 0.0f));
}

Vector3 PinataBase::HiddenPosition() const {
  const Vector3 anchor = rotatorTransform ? rotatorTransform->position() : transform().position();
  return anchor + Vector3::up * HiddenLift;
}

Vector3 PinataBase::ThrowVelocity(float spread, float maxRise, float bodyX) {
  // The circle point gives the push along x and z. With a spread of 2 and the body at x = 3, the x
  // speed falls between -5 and -1, so the throw heads inward.
  const engine::Vector2 d = engine::Random::insideUnitCircle();
  // Less the body's x: a pinata at either side throws back toward the track's middle.
  return {spread * d.x - bodyX, engine::Random::Range(MinRise, maxRise), spread * d.y};
}

void PinataBase::OnPushed(int32_t pushedChannel) {
  // The flag is set before the routine starts and is not cleared here, so a second push cannot
  // start another swing.
  if (isTriggered || pushedChannel != channel) return;
  isTriggered = true;
  StartCoroutine(SwingRoutine());
}

engine::Routine PinataBase::SwingRoutine() {
  const float start = engine::Time::time();
  for (float elapsed; (elapsed = engine::Time::time() - start) < SwingDuration; co_await engine::NextFrame()) {
    const float e = Easings::BackEaseIn(elapsed / SwingDuration);
    if (e >= BurstEase && !hasBurst) Burst();
    // The ease can go below zero as the bat draws back; the yaw then holds at 75 while the roll
    // still moves. At e = 0.5 the yaw is 75 - 151 = -76 and the roll is -60 - 40 = -100.
    const float yaw = e < 0.0f ? BatRestYaw : BatRestYaw + BatSweep * std::min(e, 1.0f);
    const float roll = BatRestRoll + BatRollSwing * std::sin(-engine::Mathf::PI * e);
    if (baseballBatTransform) baseballBatTransform->SetLocalRotation(Quaternion::Euler(0.0f, yaw, roll));
  }
  // A long frame can carry the clock past SwingDuration before any pass sees e reach BurstEase, so
  // the burst is made up for here.
  if (!hasBurst) Burst();
  if (baseballBatTransform) baseballBatTransform->gameObject().SetActive(false);
}

void PinataBase::Burst() {
  hasBurst = true;
  // Contents leave from the body where it now hangs; the pinata's own origin serves only when
  // there is no body.
  Vector3 at = transform().position();
  if (pinataTransform) {
    pinataTransform->gameObject().SetActive(false);
    at = pinataTransform->position();
  }
  Release(at + DropOffset, at.x);
  if (sparklesPS) sparklesPS->emission().enabled = false;
  if (explosionVFX) explosionVFX->SetActive(true);
  // Raised last, so listeners find the contents already released.
  RaiseDestroyed();
}

// ---- Pinata

Pinata::Pinata() { ListenWhileEnabled(LevelMapper::LevelUnpacked, &Pinata::OnLevelUnpacked); }

bool Pinata::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel)) return false;
  ShowChannelInEditor(channelTextMesh, channel);
  return true;
}

void Pinata::OnLevelUnpacked() {
  // The editor shows the level as placed.
  if (InEditorScene()) return;
  const Vector3 here = transform().position();
  for (StackableEntity* item : engine::FindObjectsOfType<StackableEntity>()) {
    const Vector3 at = item->transform().position();
    // Height is ignored. An item 3 across and 4 along is exactly 5 away and is still taken at the
    // default radius.
    if (std::hypot(at.x - here.x, at.z - here.z) > maxDistance) continue;
    content.emplace_back(item);
    item->LockFlying();
    contentHidden = false;
  }
}

void Pinata::LateUpdate() {
  if (contentHidden) return;
  contentHidden = true;
  for (const engine::Ref<StackableEntity>& ref : content)
    if (StackableEntity* item = ref.get()) item->transform().SetPosition(HiddenPosition());
}

void Pinata::Release(const Vector3& at, float bodyX) {
  for (const engine::Ref<StackableEntity>& ref : content) {
    StackableEntity* item = ref.get();
    if (!item) continue;
    // Moved first, so that the throw starts at the body and not at the waiting place overhead.
    item->transform().SetPosition(at);
    item->UnlockFlying();
    item->EnablePhysics(ThrowVelocity(TreatSpread, TreatMaxRise, bodyX));
  }
}

// ---- GoldenPinata

int32_t GoldenPinata::GetCoinsCount(int32_t index) { return CoinCounts[std::clamp(index, 0, IndicesCount - 1)]; }

bool GoldenPinata::UnpackFlexData(const FlexDataList& flexData) {
  // The raw index is kept and packed back unchanged; only the lookup of the coin count clamps it.
  if (!UnpackFields(flexData, channel, index)) return false;
  // Unpacked again in the editor: the new count replaces the coins held.
  for (const engine::Ref<CollectableCoin>& ref : content)
    if (CollectableCoin* coin = ref.get()) engine::Object::Destroy(&coin->gameObject());
  content.clear();
  if (coinPrefab) {
    const int32_t count = GetCoinsCount(index);
    for (int32_t i = 0; i < count; ++i) {
      engine::GameObject* go = engine::Instantiate(*coinPrefab, &transform());
      auto* coin = go->GetComponent<CollectableCoin>();
      if (!coin) continue;
      content.emplace_back(coin);
      coin->LockFlying();
      go->transform().SetPosition(HiddenPosition());
    }
  }
  ShowChannelInEditor(channelTextMesh, channel);
  return true;
}

void GoldenPinata::Release(const Vector3& at, float bodyX) {
  for (const engine::Ref<CollectableCoin>& ref : content) {
    CollectableCoin* coin = ref.get();
    if (!coin) continue;
    coin->transform().SetPosition(at);
    coin->UnlockFlying();
    coin->EnablePhysics(ThrowVelocity(CoinSpread, CoinMaxRise, bodyX));
  }
}

}  // namespace Main::CoreModule
