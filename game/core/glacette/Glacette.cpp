#include "game/core/glacette/Glacette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/content/economy/ActionsValueTable.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/player/Player.h"

namespace Main::CoreModule {

namespace {

constexpr int RunwayLayer = 7;
constexpr float PunchDuration = 0.35f;
constexpr float DeliveryDuration = 0.55f;
constexpr float DeliveryArcHeight = 0.9f;
constexpr float GrowthPerLevel = 0.12f;

PlayerState lastPlayerState = PlayerState::Idle;
void NotePlayerState(PlayerState state) { lastPlayerState = state; }

// The runner announces every change of its state; one listener for all treats keeps the latest.
void WatchPlayerState() {
  Player::StateUpdated.Remove(&NotePlayerState);
  Player::StateUpdated.Add(&NotePlayerState);
}

}  // namespace

PlayerState Glacette::CurrentPlayerState() { return lastPlayerState; }

bool Glacette::Crossing() { return lastPlayerState == PlayerState::CrossingFinishLine; }

void Glacette::AddValue(TaskType task) {
  if (!ActionsValueTable::Instance) {
    engine::Log::Warning("Glacette: no action-value table in the scene; the change adds nothing");
    return;
  }
  value_ += ActionsValueTable::Instance->GetActionValue(task);
}

void Glacette::Awake() {
  WatchPlayerState();
  glacetteComponents = GetComponent<CoreModule::GlacetteComponents>();
  if (!glacetteComponents) engine::Log::Error("Glacette: no GlacetteComponents beside the treat on " + name());
  startScale = transform().localScale();
  baseScale = startScale;
  runwayLayerMask = 1 << RunwayLayer;
}

void Glacette::Start() { AddValue(TaskType::MoldCollected); }

void Glacette::AddJuice(int32_t juiceID) {
  if (isDead_ || Crossing() || isFrozen_ || isDelivered_) return;
  juices_.push_back(juiceID);
  AddValue(TaskType::JuiceAdded);
  JuiceAdded(this);
}

void Glacette::Freeze() {
  if (isDead_ || Crossing() || isFrozen_ || type_ != GlacetteType::Glacette || juices_.empty() || isDelivered_) return;
  isFrozen_ = true;
  AddValue(TaskType::Frozen);
  Frozen(this);
}

void Glacette::AddSauce(Sauce sauce) {
  if (isDead_ || Crossing() || !isFrozen_ || isDelivered_ || hasSauce_) return;
  hasSauce_ = true;
  sauces_.push_back(sauce);
  AddValue(TaskType::SauceAdded);
  SauceAdded(this);
}

void Glacette::AddTopping(Topping topping) {
  if (isDead_ || Crossing() || !isFrozen_) return;
  if (std::find(toppings_.begin(), toppings_.end(), topping) != toppings_.end()) return;
  if (isDelivered_ || toppings_.size() >= 4) return;
  toppings_.push_back(topping);
  AddValue(TaskType::ToppingAdded);
  ToppingAdded(this);
}

void Glacette::AddFruit(Fruit fruit) {
  if (isDead_ || Crossing() || type_ != GlacetteType::Glacette || isFrozen_ || hasFruits_) return;
  hasFruits_ = true;
  fruits_.push_back(fruit);
  AddValue(TaskType::FruitsAdded);
  StartCoroutine(AnimateScaleRoutine(0.0f));
  FruitAdded(this);
}

void Glacette::Shake() {
  if (isDead_ || isFrozen_ || isShook_) return;
  isShook_ = true;
  AddValue(TaskType::Shook);
  Shook(this);
}

void Glacette::InsertOrnament(CoreModule::Ornament ornament) {
  if (!isFrozen_ || hasOrnament_) return;
  hasOrnament_ = true;
  ornament_ = ornament;
  AddValue(TaskType::OrnamentAdded);
  OrnamentAdded(this, ornament);
  StartCoroutine(AnimateScaleRoutine(0.0f));
}

void Glacette::AddGlitter(const engine::Color& color) {
  if (!isFrozen_) return;
  if (!hasPreSauceGlitter_ && !hasSauce_) {
    hasPreSauceGlitter_ = true;
  } else if (hasSauce_ && !hasPostSauceGlitter_) {
    hasPostSauceGlitter_ = true;
  } else {
    return;
  }
  AddValue(TaskType::GlitterAdded);
  GlitterAdded(this, color);
}

void Glacette::AddBombTexture(std::shared_ptr<engine::Texture2D> texture) {
  if (isDead_ || Crossing() || hasTextureBomb_) return;
  hasTextureBomb_ = true;
  // Listeners read the value without the stamp.
  BombTextureAdded(this, std::move(texture));
  AddValue(TaskType::TextureAdded);
}

void Glacette::SetGlacetteData(std::shared_ptr<const CoreModule::GlacetteData> glacetteData) {
  glacetteData_ = std::move(glacetteData);
}

void Glacette::Initialize(GlacetteType type) {
  type_ = type;
  isFrozen_ = isFrozen_ || type != GlacetteType::Glacette;
  Initialized(this);
}

void Glacette::Initialize(GlacetteType type, std::shared_ptr<const ColorProfile> colorProfile) {
  flexIceCreamColorProfile_ = std::move(colorProfile);
  Initialize(type);
}

void Glacette::InitializeAsFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt) {
  frozenYogurt_ = frozenYogurt;
  type_ = GlacetteType::FrozenYogurt;
  isFrozen_ = true;
  Initialized(this);
}

void Glacette::SetGrowthLevel(int32_t growthLevel) {
  baseScale = startScale * (1.0f + GrowthPerLevel * static_cast<float>(growthLevel));
  transform().SetLocalScale(baseScale);
}

void Glacette::AnimateScale(float delay) {
  if (isDead_) return;
  StartCoroutine(AnimateScaleRoutine(delay));
}

float Glacette::GetHeight() const {
  engine::Bounds box;
  if (glacetteComponents) {
    for (engine::MeshRenderer* renderer : glacetteComponents->MeshRenderers)
      if (renderer && renderer->gameObject().activeInHierarchy()) box.Encapsulate(renderer->bounds());
  }
  return box.size().y;
}

void Glacette::Deliver(engine::Transform* target, bool disableContentOnDone) {
  StartCoroutine(AnimateDeliveryRoutine(target, disableContentOnDone));
  isDelivered_ = true;
  Delivered(this);
}

void Glacette::Finish() {
  if (isDead_ || hasReachedEnd_) return;
  hasReachedEnd_ = true;
  ReachedEnd(this);
}

engine::Routine Glacette::AnimateScaleRoutine(float delay) {
  co_await engine::NextFrame();
  if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= PunchDuration) break;
    const float t = elapsed / PunchDuration;
    const float f = (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * t);
    const engine::Vector3 goal(1.6f * baseScale.x, 1.15f * baseScale.y, baseScale.z);
    transform().SetLocalScale(baseScale + (goal - baseScale) * f);
    co_await engine::NextFrame();
  }
  transform().SetLocalScale(baseScale);
}

engine::Routine Glacette::AnimateDeliveryRoutine(engine::Transform* targetTransform, bool disableContentOnDone) {
  // A target destroyed under the treat ends the follow; the treat stays where it was.
  engine::Ref<engine::Transform> target(targetTransform);
  if (!target) {
    engine::Log::Error("Glacette: delivery without a target on " + name());
    co_return;
  }
  const engine::Vector3 start = transform().position();
  const engine::Quaternion startRotation = transform().rotation();
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= DeliveryDuration) break;
    const float t = elapsed / DeliveryDuration;
    if (!target) co_return;
    engine::Vector3 position = start + (target->position() - start) * engine::Mathf::Clamp01(t);
    position = position + engine::Vector3::up * (std::sin(std::numbers::pi_v<float> * t) * DeliveryArcHeight);
    transform().SetPosition(position);
    transform().SetRotation(engine::Quaternion::Slerp(startRotation, engine::Quaternion::identity, t));
    co_await engine::NextFrame();
  }
  if (!target) co_return;
  transform().SetPosition(target->position());
  transform().SetRotation(engine::Quaternion::identity);
  if (disableContentOnDone) {
    if (glacetteComponents && glacetteComponents->GlobalContentTransform())
      glacetteComponents->GlobalContentTransform()->gameObject().SetActive(false);
    co_return;
  }
  for (;;) {
    co_await engine::NextFrame();
    if (!target) co_return;
    transform().SetPosition(target->position());
  }
}

}  // namespace Main::CoreModule
