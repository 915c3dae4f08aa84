/*
 * Drives the run frame by frame. Events add treats, start the run or cut the forward speed, and
 * Update turns the current state into movement. The order inside Update matters: the runner moves
 * first, the row of treats is laid out from its new position, and the finish, ground and fall
 * tests then read the positions just set. The glacettes list is ordered from the runner outwards,
 * with index 0 at the runner itself.
 */
#include "game/core/player/Player.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/GameController.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/core/glacette/Hand.h"
#include "game/core/input/InputProcessor.h"
#include "game/core/player/RunnerTuning.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/entities/base/IFinishLine.h"
#include "game/entities/base/ItemEvents.h"
#include "game/helpers/Easings.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;
using namespace RunnerTuning;

// y of the runway under (x, z) seen from `lift` above p, if any within reach.
bool GroundUnder(const Vector3& p, float& groundY) {
  engine::RaycastHit hit;
  // The ray starts RayLift above the point, so a runway surface slightly higher than p is still
  // found. On a miss groundY is left unwritten, and callers must use it only after a true result.
  if (!engine::Physics::Raycast(Vector3(p.x, p.y + RayLift, p.z), Vector3::down, hit, RayLength,
                                PhysicsLayers::RunwayMask))
    return false;
  groundY = hit.point.y;
  return true;
}

}  // namespace

void Player::SetState(PlayerState state) {
  // Stored before the event goes out, so a listener that reads the state back sees the new one.
  // The event is raised even when the state is the same as before.
  state_ = state;
  StateUpdated(state);
}

engine::Transform* Player::HandTransform() const { return hand ? &hand->transform() : nullptr; }

Glacette* Player::GetGlacette(int32_t index) const {
  if (index < 0 || index >= GlacettesCount()) return nullptr;
  return glacettes[static_cast<size_t>(index)];
}

Vector3 Player::StackEndPosition() const {
  // The last treat stands farthest ahead along z, so it is the point that reaches the finish line
  // first. With no treats the content's position stands in, or the player's own without content.
  if (!glacettes.empty()) return glacettes.back()->transform().position();
  return content ? content->position() : transform().position();
}

bool Player::IsShieldActive() const { return shieldTracker && shieldTracker->IsActive(); }
bool Player::IsMagnetActive() const { return magnetTracker && magnetTracker->IsActive(); }

Player::Player() {
  ListenWhileEnabled(GlacettesDistributor::GlacettesGenerated, &Player::OnGlacettesGenerated);
  ListenWhileEnabled(GameController::StateUpdated, &Player::OnGameStateUpdated);
  ListenWhileEnabled(ItemEvents::MoldCollected, &Player::OnMoldCollected);
  ListenWhileEnabled(ItemEvents::IceCreamConeCollected, &Player::OnIceCreamConeCollected);
  ListenWhileEnabled(ItemEvents::FlexIceCreamConeCollected, &Player::OnCollectableFlexIceCreamConeCollected);
  ListenWhileEnabled(ItemEvents::FrozenYogurtCollected, &Player::OnFrozenYogurtCollected);
  ListenWhileEnabled(ItemEvents::SundaeCollected, &Player::OnSundaeCollected);
  ListenWhileEnabled(ItemEvents::PowerUpCollected, &Player::OnPowerUpCollected);
  ListenWhileEnabled(Glacette::OrnamentAdded, &Player::OnGlacetteOrnamentInserted);
  ListenWhileEnabled(PowerUpIndicator::Expired, &Player::OnPowerUpExpired);
}

void Player::Awake() {
  Instance = this;
  currentMoveSpeed = moveSpeed;
  // Instance and the speed are already set here, so a player without content or a hand template
  // can still run; code that uses the hand must expect null.
  if (!content) return;
  const HandData* handData = HandsDataDistributor::EquippedHand();
  const engine::Prefab* prefab = handData ? handData->Prefab() : nullptr;
  if (!prefab) {
    engine::Log::Error("Player: no hand template for the equipped hand; running without a hand");
    return;
  }
  engine::GameObject* handObject = engine::Instantiate(*prefab, content);
  hand = handObject->GetComponent<CoreModule::Hand>();
  if (!hand) engine::Log::Error("Player: the hand template has no Hand component");
}

void Player::OnDestroy() { ReleaseInstance(this, Instance); }

// ---- events -------------------------------------------------------------------------------------

void Player::OnGlacettesGenerated() { AddStartingGlacette(); }

void Player::OnGameStateUpdated(GameState state) {
  if (state != GameState::Game) return;
  // The starting power-ups are handled before listeners hear that the player is moving.
  StartOfRunPowerUps();
  SetState(PlayerState::Moving);
}

void Player::OnMoldCollected(const GlacetteData* glacetteData) {
  AddGlacette(glacetteData);
  PlayScaleWave();
}

void Player::OnIceCreamConeCollected(int32_t rank) {
  AddIceCreamCone(rank);
  PlayScaleWave();
}

void Player::OnCollectableFlexIceCreamConeCollected(const ColorProfile* colorProfile) {
  AddFlexIceCream(colorProfile);
  PlayScaleWave();
}

void Player::OnFrozenYogurtCollected(CoreModule::FrozenYogurt frozenYogurt) {
  AddFrozenYogurt(frozenYogurt);
  PlayScaleWave();
}

void Player::OnSundaeCollected(CollectableSundae*) {
  AddSundae();
  PlayScaleWave();
}

// The speed drops to zero at once, and Update raises it again by acceleration * dt each frame.
// With a move speed of 6 and an acceleration of 12, full speed is back after half a second.
void Player::OnGlacetteOrnamentInserted(Glacette*, Ornament) { currentMoveSpeed = 0.0f; }

// ---- the run step -------------------------------------------------------------------------------

void Player::Update() {
  // From the crossing on, the last sum is kept, so treats that leave the stack during delivery no
  // longer lower its value.
  if (state_ != PlayerState::CrossingFinishLine && state_ != PlayerState::Finished) {
    float sum = 0.0f;
    for (const Glacette* glacette : glacettes) sum += glacette->Value();
    stackValue_ = sum;
  }
  rootHeight_ = glacettes.empty() ? EmptyRootHeight : glacettes.front()->GetHeight();
  // The stack value and root height above are refreshed even before the game starts; movement and
  // the tests below wait. Without a game controller the run goes on.
  if (GameController::Instance && GameController::Instance->State() == GameState::PreGame) return;

  const float dt = engine::Time::deltaTime();
  currentMoveSpeed = engine::Mathf::MoveTowards(currentMoveSpeed, moveSpeed, acceleration * dt);
  MoveRunner(dt);
  LayOutStack(dt);

  // Without a finish line the finish is infinitely far.
  if (state_ == PlayerState::CrossingFinishLine) {
    Deliver();
  } else if (state_ == PlayerState::Moving && IFinishLine::Current &&
             StackEndPosition().z >= IFinishLine::Current->ZPosition() - IFinishLine::CrossingDistance) {
    // The far end of the row triggers this, not the runner: with four treats, that is about three
    // spacings ahead of it. Delivery begins on the next frame, as the branch above has already
    // been passed.
    SetState(PlayerState::CrossingFinishLine);
  }

  // MoveRunner has put y at the flat GroundHeight; this corrects it to the surface actually below.
  // Where the ray finds nothing, the flat height stays.
  if (!isFalling_) {
    Vector3 p = transform().position();
    float groundY = 0.0f;
    if (GroundUnder(p, groundY)) {
      p.y = groundY + GroundHeight;
      transform().SetPosition(p);
    }
  }
  GroundTreats();
  TestRunnerFall();

  // A fall that TestRunnerFall has just started moves the runner in this same frame. The downward
  // speed grows to at most MaxFallSpeed, while the forward speed fades to zero and does not
  // reverse.
  if (isFalling_) {
    transform().SetPosition(transform().position() + fallVelocity * dt);
    fallVelocity.y = std::max(fallVelocity.y - Gravity * dt, -MaxFallSpeed);
    fallVelocity.z = engine::Mathf::MoveTowards(fallVelocity.z, 0.0f, FallBrake * dt);
  }
}

void Player::MoveRunner(float dt) {
  Vector3 p = transform().position();
  // This is already a distance for one frame, so unlike the speeds below it is not multiplied by
  // dt.
  const float dx = InputModule::InputProcessor::TouchData().FrameDelta().x;
  switch (state_) {
    case PlayerState::Moving:
      p.x = engine::Mathf::Clamp(p.x + SteerFactor * dx, -TrackHalfWidth, TrackHalfWidth);
      p.z += currentMoveSpeed * dt;
      p.y = GroundHeight;
      break;
    case PlayerState::Reviving:
      p.x = engine::Mathf::Clamp(p.x + SteerFactor * dx, -TrackHalfWidth, TrackHalfWidth);
      p.y = GroundHeight;
      break;
    case PlayerState::CrossingFinishLine:
      p.x = engine::Mathf::MoveTowards(p.x, 0.0f, CrossingDriftSpeed * dt);
      p.z += currentMoveSpeed * dt *
             (finishLineStepsCleared_ < IFinishLine::StepCount ? CrossingSpeedFactor : FinalStepSpeedFactor);
      p.y = GroundHeight;
      break;
    case PlayerState::Idle:
    case PlayerState::Dead:
    case PlayerState::Finished:
      // During a fall y must be left alone, or the runner would be put back at ground height every
      // frame.
      if (!isFalling_) p.y = GroundHeight;
      break;
  }
  transform().SetPosition(p);
}

void Player::LayOutStack(float dt) {
  if (glacettes.empty()) return;
  const Vector3 runner = transform().position();
  glacettes.front()->transform().SetPosition(runner);
  Vector3 previous = runner;
  // The share of the sideways gap closed this frame. The cap applies before the easing, so a long
  // frame cannot make the row snap into line.
  const float t = engine::Mathf::Clamp01(Easings::SineEaseIn(std::min(LayoutEaseRate * dt, MaxLayoutEase)));
  for (size_t i = 1; i < glacettes.size(); ++i) {
    const Vector3 own = glacettes[i]->transform().position();
    Vector3 p;
    p.x = own.x + (previous.x - own.x) * t;
    // Each treat follows its neighbour's position of this frame, so a swerve travels along the
    // row. With own x 0, neighbour x 2 and t 0.25 the treat moves to 0.5; a SwingBound of 1 then
    // pulls it on to 1.
    p.x = engine::Mathf::Clamp(p.x, previous.x - SwingBound, previous.x + SwingBound);
    // The target depends on the index alone, so after a removal the treats beyond it close the gap
    // at the catch-up speed instead of jumping.
    p.z = engine::Mathf::MoveTowards(own.z, runner.z + Spacing * static_cast<float>(i), LayoutCatchUpSpeed * dt);
    p.y = GroundHeight;
    glacettes[i]->transform().SetPosition(p);
    previous = p;
  }
}

void Player::GroundTreats() {
  // Counting down lets a removal shorten the list without skipping a treat not yet visited. The
  // test comes before the decrement, so the unsigned index ends at 0 without wrapping.
  for (size_t i = glacettes.size(); i-- > 0;) {
    if (i >= glacettes.size()) continue;  // taken off by a removal behind it
    Glacette* glacette = glacettes[i];
    Vector3 p = glacette->transform().position();
    // A shield or a revive skips only the loss of unsupported treats; they are still set to the
    // ground height below.
    if (!hasRevived_ && !IsShieldActive()) {
      const int hits = engine::Physics::OverlapBoxNonAlloc(p + TreatBoxOffset, TreatBoxHalfExtents, overlapBoxDiscard,
                                                           engine::Quaternion::identity, PhysicsLayers::RunwayMask);
      if (hits == 0) {
        glacette->Fall();
        RemoveGlacette(glacette);
        continue;
      }
    }
    float groundY = 0.0f;
    if (GroundUnder(p, groundY)) {
      p.y = groundY + GroundHeight;
      glacette->transform().SetPosition(p);
    }
  }
}

void Player::TestRunnerFall() {
  // Only a moving runner can start a fall, so crossing the finish line or reviving over a gap does
  // not end the run. The isFalling_ test keeps a fall in progress from being started again.
  if (isFalling_ || IsShieldActive() || hasRevived_ || !canFail || state_ != PlayerState::Moving) return;
  const int hits =
      engine::Physics::OverlapBoxNonAlloc(transform().position() + RunnerBoxOffset, RunnerBoxHalfExtents,
                                          overlapBoxDiscard, engine::Quaternion::identity, PhysicsLayers::RunwayMask);
  if (hits != 0) return;
  // Set before the treats are removed and the state is announced, so code called from there
  // already finds the runner falling. The fall begins with the current forward speed and no
  // downward speed.
  isFalling_ = true;
  fallVelocity = Vector3(0.0f, 0.0f, currentMoveSpeed);
  RemoveAllGlacettes();
  SetState(PlayerState::Dead);
}

}  // namespace Main::CoreModule
