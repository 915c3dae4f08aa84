/*
 * Growth calls test the treat's flags, record the change, book its worth through AddValue and
 * raise a static event that carries the treat. Damage takes another path: Explode ends a soft
 * treat, RuinFrozen decides for Melt and Squash, and both take the treat off the runner's stack
 * and stop its coroutines. Movement comes from two sources: coroutines drive scale, delivery and
 * revival, while Update drives hops and falls. Revive clears the flags of ruin, falling and
 * detachment but keeps the value and the ingredients.
 */
#include "game/core/glacette/Glacette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/economy/Game.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/player/Player.h"
#include "game/core/player/RunnerTuning.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

constexpr float PunchDuration = 0.35f;
constexpr float DeliveryDuration = 0.55f;
constexpr float DeliveryArcHeight = 0.9f;
constexpr float KickbackDuration = 0.5f;
constexpr float KickbackHopHeight = 0.35f;
// The box is centred 0.25 ahead of the landing point and reaches 0.85 each way along z, so it
// covers from 0.6 behind to 1.1 ahead. Its half height of 10 makes the runway's exact height
// irrelevant to the test.
const engine::Vector3 LandingBoxOffset(0.0f, 0.0f, 0.25f);
const engine::Vector3 LandingBoxHalfExtents(0.6f, 10.0f, 0.85f);
constexpr std::string_view ExplosionPath = "Prefabs/Core/VFX/glacette-explosion";

// Fallback for CurrentPlayerState while no runner instance exists; shared by every treat.
PlayerState lastPlayerState = PlayerState::Idle;
void NotePlayerState(PlayerState state) { lastPlayerState = state; }

// The runner announces every change of its state; one listener for all treats keeps the latest.
void WatchPlayerState() {
  // Each treat's Awake comes through here, so removing first keeps the listener from being
  // registered once per treat.
  Player::StateUpdated.Remove(&NotePlayerState);
  Player::StateUpdated.Add(&NotePlayerState);
}

}  // namespace

PlayerState Glacette::CurrentPlayerState() { return Player::Instance ? Player::Instance->State() : lastPlayerState; }

bool Glacette::Crossing() { return CurrentPlayerState() == PlayerState::CrossingFinishLine; }

// Without a runner there is no shield, so damage is let through.
bool Glacette::Shielded() { return Player::Instance && Player::Instance->IsShieldActive(); }

void Glacette::AddValue(TaskType task) {
  // A missing table costs only the value: the caller has already made its change and goes on to
  // raise its event.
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
  // startScale stays as the template had it, while baseScale follows the growth level.
  // SetGrowthLevel needs the untouched original to work from.
  startScale = transform().localScale();
  baseScale = startScale;
  runwayLayerMask = PhysicsLayers::RunwayMask;
}

// The mold itself has a worth, booked through the same path as later changes but without an event.
void Glacette::Start() { AddValue(TaskType::MoldCollected); }

// The same juice may be added again and is stored again. The value is booked before the event, so
// listeners read the new total.
void Glacette::AddJuice(int32_t juiceID) {
  if (isDead_ || Crossing() || isFrozen_ || isDelivered_) return;
  juices_.push_back(juiceID);
  AddValue(TaskType::JuiceAdded);
  JuiceAdded(this);
}

// Freezing needs a plain treat with at least one juice. Treats initialised as another kind are
// already frozen and stop at the guard.
void Glacette::Freeze() {
  if (isDead_ || Crossing() || isFrozen_ || type_ != GlacetteType::Glacette || juices_.empty() || isDelivered_) return;
  isFrozen_ = true;
  AddValue(TaskType::Frozen);
  Frozen(this);
}

// Sauce needs a frozen treat, and hasSauce_ admits just one, so the list never holds more than a
// single entry. The flag also decides which glitter slot AddGlitter uses.
void Glacette::AddSauce(Sauce sauce) {
  if (isDead_ || Crossing() || !isFrozen_ || isDelivered_ || hasSauce_) return;
  hasSauce_ = true;
  sauces_.push_back(sauce);
  AddValue(TaskType::SauceAdded);
  SauceAdded(this);
}

// Toppings need a frozen treat, must differ from each other and stop at four: a repeat of the
// second is refused, and so is a fifth new one.
void Glacette::AddTopping(Topping topping) {
  if (isDead_ || Crossing() || !isFrozen_) return;
  if (std::find(toppings_.begin(), toppings_.end(), topping) != toppings_.end()) return;
  if (isDelivered_ || toppings_.size() >= 4) return;
  toppings_.push_back(topping);
  AddValue(TaskType::ToppingAdded);
  ToppingAdded(this);
}

// Fruit goes the other way round from sauce and toppings: it must be added before the treat
// freezes, and only once.
void Glacette::AddFruit(Fruit fruit) {
  if (isDead_ || Crossing() || type_ != GlacetteType::Glacette || isFrozen_ || hasFruits_) return;
  hasFruits_ = true;
  fruits_.push_back(fruit);
  AddValue(TaskType::FruitsAdded);
  StartCoroutine(AnimateScaleRoutine(0.0f));
  FruitAdded(this);
}

// Works on a soft treat only, and once; a kind that starts out frozen can never be shaken.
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

// There are two glitter slots, one before the sauce and one after. Glitter, glitter, sauce,
// glitter books the first and the last and refuses the second. Once the sauce is on, an unused
// first slot is lost, so sauce followed by two glitters books one.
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

void Glacette::SetGlacetteData(const CoreModule::GlacetteData* glacetteData) { glacetteData_ = glacetteData; }

void Glacette::Initialize(GlacetteType type) {
  type_ = type;
  // Any kind but the plain one starts frozen. The old flag is kept in the test so that
  // initialising a frozen treat as plain does not thaw it.
  isFrozen_ = isFrozen_ || type != GlacetteType::Glacette;
  Initialized(this);
}

void Glacette::Initialize(GlacetteType type, const ColorProfile* colorProfile) {
  // Stored before the call below, because that call raises Initialized and its listeners may read
  // the profile.
  flexIceCreamColorProfile_ = colorProfile;
  Initialize(type);
}

void Glacette::InitializeAsFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt) {
  frozenYogurt_ = frozenYogurt;
  type_ = GlacetteType::FrozenYogurt;
  isFrozen_ = true;
  Initialized(this);
}

void Glacette::SetGrowthLevel(int32_t growthLevel) {
  // Computed from startScale, not from the current scale, so levels do not compound: setting level
  // 3 and then level 1 gives exactly level 1, and level 0 restores the original size.
  baseScale = startScale * (1.0f + RunnerTuning::GrowthPerLevel * static_cast<float>(growthLevel));
  transform().SetLocalScale(baseScale);
}

void Glacette::AnimateScale(float delay) {
  if (isDead_) return;
  StartCoroutine(AnimateScaleRoutine(delay));
}

// The box starts at the origin, so parts spanning y 0.2 to 1.3 give 1.3, not 1.1. The renderer
// list is filled when the components start; before that no part is counted.
float Glacette::GetHeight() const {
  engine::Bounds box;
  if (glacetteComponents) {
    for (engine::MeshRenderer* renderer : glacetteComponents->MeshRenderers)
      if (renderer && renderer->gameObject().activeInHierarchy()) box.Encapsulate(renderer->bounds());
  }
  return box.size().y;
}

// The event marks the start of the glide, not the arrival. From here on isDelivered_ closes the
// treat to juice, freezing, sauce and toppings.
void Glacette::Deliver(engine::Transform* target, bool disableContentOnDone) {
  StartCoroutine(AnimateDeliveryRoutine(target, disableContentOnDone));
  isDelivered_ = true;
  Delivered(this);
}

// Reported once per treat; Revive leaves hasReachedEnd_ set, so a revived treat does not report
// again.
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
    // A sine wave that fades out: a quarter of the way f is 0.75, so x swells to 1.45 and y to
    // about 1.11 times the base. At three quarters f is -0.25 and x dips to 0.85.
    const float f = (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * t);
    // Read from baseScale on each frame, so a growth level set during the punch is picked up at
    // once.
    const engine::Vector3 goal(1.6f * baseScale.x, 1.15f * baseScale.y, baseScale.z);
    transform().SetLocalScale(baseScale + (goal - baseScale) * f);
    co_await engine::NextFrame();
  }
  // The last frame rarely falls exactly on the end, so the resting scale is set outright.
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
    // The target may be moving, so its position is read anew each frame while the start stays
    // fixed.
    engine::Vector3 position = start + (target->position() - start) * engine::Mathf::Clamp01(t);
    // The arch is zero at both ends and adds 0.9 at the halfway point, so it disturbs neither the
    // start nor the landing.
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
  // A treat that stays visible keeps following its target until the target is destroyed or the
  // coroutines are stopped.
  for (;;) {
    co_await engine::NextFrame();
    if (!target) co_return;
    transform().SetPosition(target->position());
  }
}

void Glacette::SetContentActive(bool active) {
  if (glacetteComponents && glacetteComponents->GlobalContentTransform())
    glacetteComponents->GlobalContentTransform()->gameObject().SetActive(active);
}

void Glacette::Explode() {
  if (isDead_ || Crossing() || Shielded()) return;
  // Set before the runner is told, so a further damage call arriving during the removal stops at
  // the guard.
  isDead_ = true;
  if (Player::Instance) Player::Instance->RemoveGlacette(this);
  // Ends any running scale, delivery or revival motion, so nothing goes on moving the ruined
  // treat.
  StopAllCoroutines();
  SetContentActive(false);
  if (auto prefab = engine::Resources::LoadPrefab(ExplosionPath))
    engine::Instantiate(*prefab, transform().position() + engine::Vector3::up * 1.2f, engine::Quaternion::identity);
  else engine::Log::Error("Glacette: no explosion template at " + std::string(ExplosionPath));
  Destroyed(this);
}

// Melt and squash differ only in their flag and event; a soft treat explodes instead.
bool Glacette::RuinFrozen() {
  // True means the treat was frozen and is now ruined, and the caller must set its flag and raise
  // its event. False means nothing is left to do: the damage was refused, or Explode took over and
  // raised Destroyed itself.
  if (isDead_ || Crossing() || Shielded()) return false;
  if (!isFrozen_) {
    Explode();
    return false;
  }
  if (Player::Instance) Player::Instance->RemoveGlacette(this);
  StopAllCoroutines();
  isDead_ = true;
  return true;
}

void Glacette::Melt() {
  if (!RuinFrozen()) return;
  isMelted_ = true;
  Melted(this);
}

void Glacette::Squash() {
  if (!RuinFrozen()) return;
  isSquashed_ = true;
  Squashed(this);
}

void Glacette::Kickback() {
  if (isDead_ || Crossing()) return;
  isDetached_ = true;
  const engine::Vector3 position = transform().position();
  // The hop runs along the ground whatever height the treat had in the stack; the arc is added on
  // top in Update.
  kickbackStartPosition = engine::Vector3(position.x, RunnerTuning::GroundHeight, position.z);
  kickbackTimeStamp = engine::Time::time();
  // Ninety degrees is straight ahead along z, so the hop strays at most 25 degrees to either side.
  // At 65 degrees and distance 2 it goes about 0.85 sideways and 1.81 forward.
  const float angle = engine::Random::Range(65.0f, 115.0f) * engine::Mathf::Deg2Rad;
  const float distance = engine::Random::Range(1.0f, 2.0f);
  // Holds the whole offset to the landing point, length included, not a unit direction.
  kickbackDirection = engine::Vector3(distance * std::cos(angle), 0.0f, distance * std::sin(angle));
  animatingKickBack = true;
}

// isFalling_ takes precedence in Update, so a hop in progress gives way to the fall.
void Glacette::Fall() {
  forwardVelocity = RunnerTuning::TreatFallForwardSpeed;
  isFalling_ = true;
}

void Glacette::Update() {
  const float dt = engine::Time::deltaTime();
  if (isFalling_) {
    // The forward speed runs down to zero and cannot turn negative, so the treat ends up dropping
    // straight down.
    forwardVelocity = engine::Mathf::MoveTowards(forwardVelocity, 0.0f, RunnerTuning::FallBrake * dt);
    fallingVelocity += RunnerTuning::Gravity * dt;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3::down * (fallingVelocity * dt));
    t.SetPosition(t.position() + engine::Vector3::forward * (forwardVelocity * dt));
    return;
  }
  if (!animatingKickBack) return;
  const float t = (engine::Time::time() - kickbackTimeStamp) / KickbackDuration;
  const engine::Vector3 end = kickbackStartPosition + kickbackDirection;
  // The arc peaks at 0.35 above the ground after 0.25 s, half of the 0.5 s hop.
  if (t < 1.0f) {
    const engine::Vector3 position =
        kickbackStartPosition + (end - kickbackStartPosition) * engine::Mathf::Clamp01(t) +
        engine::Vector3::up * (std::sin(std::numbers::pi_v<float> * t) * KickbackHopHeight);
    transform().SetPosition(position);
    return;
  }
  // The frame that ends the hop comes a little late, so the treat is put exactly on its landing
  // point before the runway is tested there.
  transform().SetPosition(end);
  animatingKickBack = false;
  // Only the presence of a runway matters, so a buffer of one collider is enough and its content
  // is never read.
  const int hits = engine::Physics::OverlapBoxNonAlloc(end + LandingBoxOffset, LandingBoxHalfExtents, overlapBoxDiscard,
                                                       engine::Quaternion::identity, runwayLayerMask);
  if (hits == 0) {
    // Landed beside the runway.
    forwardVelocity = RunnerTuning::TreatFallForwardSpeed;
    isFalling_ = true;
  }
}

void Glacette::OnTriggerEnter(engine::Collider& other) {
  // Only a treat knocked loose and not yet falling can rejoin; once Update has found no runway
  // under it, contact with the stack no longer helps.
  if (isDead_ || !isDetached_ || isFalling_) return;
  if (other.gameObject().layer() != PhysicsLayers::Stack) return;
  // A treat dropping through a gap keeps the stack layer for what it still hits, but it is no longer
  // the stack: rejoining on it would land this treat over the same gap.
  if (const Glacette* treat = other.gameObject().GetComponent<Glacette>(); treat && treat->IsFalling()) return;
  const PlayerState state = CurrentPlayerState();
  if (state == PlayerState::Dead || state == PlayerState::CrossingFinishLine || state == PlayerState::Reviving) return;
  if (!Player::Instance) return;
  Player::Instance->ReattachGlacette(this);
  // Stops the hop, since Update would otherwise go on placing the treat along its old arc after it
  // has rejoined.
  animatingKickBack = false;
  isDetached_ = false;
}

void Glacette::Revive(float targetOffsetFromPlayer) {
  // Must come before the new routine is started below, or it would stop that one too.
  StopAllCoroutines();
  SetContentActive(true);
  Revived(this);  // listeners still see the ruined treat
  isSquashed_ = false;
  isFalling_ = false;
  isMelted_ = false;
  isDead_ = false;
  isDetached_ = false;
  animatingKickBack = false;
  kickbackTimeStamp = -5.0f;
  forwardVelocity = 0.0f;
  fallingVelocity = 0.0f;
  const engine::Vector3 position = transform().position();
  // The glide starts where the treat was ruined, but from ground height, which also brings back
  // one that had fallen.
  transform().SetPosition({position.x, RunnerTuning::GroundHeight, position.z});
  transform().SetLocalScale(baseScale);
  StartCoroutine(ReviveRoutine(targetOffsetFromPlayer));
}

engine::Routine Glacette::ReviveRoutine(float targetOffsetFromPlayer) {
  const engine::Vector3 start = transform().position();
  const float begin = engine::Time::time();
  const float duration = Game::RevivalAnimationDuration;
  // Evaluated on each frame because the runner may move: with the runner at z 40 and an offset of
  // 3 the treat heads for z 43. Without a runner the goal is the offset from the origin.
  auto goal = [targetOffsetFromPlayer]() {
    engine::Vector3 p = Player::Instance ? Player::Instance->transform().position() : engine::Vector3();
    return p + engine::Vector3(0.0f, 0.0f, targetOffsetFromPlayer);
  };
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= duration) break;
    const float e = Easings::SineEaseOut(elapsed / duration);
    transform().SetPosition(start + (goal() - start) * engine::Mathf::Clamp01(e));
    co_await engine::NextFrame();
  }
  // Lands on the goal as it is now, not as it was when the last step was taken.
  transform().SetPosition(goal());
}

}  // namespace Main::CoreModule
