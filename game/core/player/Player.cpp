#include "game/core/player/Player.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/economy/UpgradesUtils.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/core/glacette/Hand.h"
#include "game/core/input/InputProcessor.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/Path.h"
#include "game/core/player/RunnerTuning.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/entities/base/IFinishLine.h"
#include "game/entities/base/ItemEvents.h"
#include "game/helpers/Easings.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;
using namespace RunnerTuning;

// y of the runway under (x, z) seen from `lift` above p, if any within reach.
bool GroundUnder(const Vector3& p, float& groundY) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(Vector3(p.x, p.y + RayLift, p.z), Vector3::down, hit, RayLength,
                                PhysicsLayers::RunwayMask))
    return false;
  groundY = hit.point.y;
  return true;
}

}  // namespace

void Player::SetState(PlayerState state) {
  state_ = state;
  StateUpdated(state);
}

engine::Transform* Player::HandTransform() const { return hand ? &hand->transform() : nullptr; }

Glacette* Player::GetGlacette(int32_t index) const {
  if (index < 0 || index >= GlacettesCount()) return nullptr;
  return glacettes[static_cast<size_t>(index)];
}

Vector3 Player::StackEndPosition() const {
  if (!glacettes.empty()) return glacettes.back()->transform().position();
  return content ? content->position() : transform().position();
}

bool Player::IsShieldActive() const { return shieldTracker && shieldTracker->IsActive(); }
bool Player::IsMagnetActive() const { return magnetTracker && magnetTracker->IsActive(); }

void Player::Awake() {
  Instance = this;
  currentMoveSpeed = moveSpeed;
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

void Player::OnEnable() {
  GlacettesDistributor::GlacettesGenerated.Add(this, &Player::OnGlacettesGenerated);
  GameController::StateUpdated.Add(this, &Player::OnGameStateUpdated);
  ItemEvents::MoldCollected.Add(this, &Player::OnMoldCollected);
  ItemEvents::IceCreamConeCollected.Add(this, &Player::OnIceCreamConeCollected);
  ItemEvents::FlexIceCreamConeCollected.Add(this, &Player::OnCollectableFlexIceCreamConeCollected);
  ItemEvents::FrozenYogurtCollected.Add(this, &Player::OnFrozenYogurtCollected);
  ItemEvents::SundaeCollected.Add(this, &Player::OnSundaeCollected);
  ItemEvents::PowerUpCollected.Add(this, &Player::OnPowerUpCollected);
  Glacette::OrnamentAdded.Add(this, &Player::OnGlacetteOrnamentInserted);
  PowerUpIndicator::Expired.Add(this, &Player::OnPowerUpExpired);
}

void Player::OnDisable() {
  GlacettesDistributor::GlacettesGenerated.Remove(this, &Player::OnGlacettesGenerated);
  GameController::StateUpdated.Remove(this, &Player::OnGameStateUpdated);
  ItemEvents::MoldCollected.Remove(this, &Player::OnMoldCollected);
  ItemEvents::IceCreamConeCollected.Remove(this, &Player::OnIceCreamConeCollected);
  ItemEvents::FlexIceCreamConeCollected.Remove(this, &Player::OnCollectableFlexIceCreamConeCollected);
  ItemEvents::FrozenYogurtCollected.Remove(this, &Player::OnFrozenYogurtCollected);
  ItemEvents::SundaeCollected.Remove(this, &Player::OnSundaeCollected);
  ItemEvents::PowerUpCollected.Remove(this, &Player::OnPowerUpCollected);
  Glacette::OrnamentAdded.Remove(this, &Player::OnGlacetteOrnamentInserted);
  PowerUpIndicator::Expired.Remove(this, &Player::OnPowerUpExpired);
}

void Player::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---- events -------------------------------------------------------------------------------------

void Player::OnGlacettesGenerated() { AddStartingGlacette(); }

void Player::OnGameStateUpdated(GameState state) {
  if (state != GameState::Game) return;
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

void Player::OnGlacetteOrnamentInserted(Glacette*, Ornament) { currentMoveSpeed = 0.0f; }

// ---- power-ups ----------------------------------------------------------------------------------

void Player::StartOfRunPowerUps() {
  if (PlayerInfo::RVMagnetActive()) {
    PlayerInfo::SetRVMagnetActive(false);
    activePowerUps.push_back(PowerUp::Magnet);
    if (magnetTracker) {
      magnetTracker->position = 0;
      magnetTracker->Activate(static_cast<float>(RemoteConfigsTracker::MagnetDuration));
    }
  }
  if (UpgradesInfo::Shield() > 0) OnPowerUpCollected(PowerUp::Shield);
}

void Player::OnPowerUpCollected(PowerUp powerUp) {
  auto slotOf = [this](PowerUp p) {
    return static_cast<int32_t>(std::find(activePowerUps.begin(), activePowerUps.end(), p) - activePowerUps.begin());
  };
  if (powerUp != PowerUp::Grow &&
      std::find(activePowerUps.begin(), activePowerUps.end(), powerUp) == activePowerUps.end())
    activePowerUps.push_back(powerUp);
  switch (powerUp) {
    case PowerUp::Shield:
      if (shieldTracker) {
        shieldTracker->position = slotOf(PowerUp::Shield);
        shieldTracker->Activate(UpgradesUtils::GetShieldDuration(UpgradesInfo::Shield()));
      }
      break;
    case PowerUp::Grow:
      ++growthLevel;
      for (Glacette* glacette : glacettes) glacette->SetGrowthLevel(growthLevel);
      break;
    case PowerUp::Magnet:
      if (magnetTracker) {
        magnetTracker->position = slotOf(PowerUp::Magnet);
        magnetTracker->Activate(MagnetPickupDuration);
      }
      break;
  }
}

void Player::OnPowerUpExpired(PowerUp powerUp) {
  auto it = std::find(activePowerUps.begin(), activePowerUps.end(), powerUp);
  if (it != activePowerUps.end()) activePowerUps.erase(it);
  for (size_t i = 0; i < activePowerUps.size(); ++i) {
    PowerUpIndicator* tracker = activePowerUps[i] == PowerUp::Shield   ? shieldTracker
                                : activePowerUps[i] == PowerUp::Magnet ? magnetTracker
                                                                       : nullptr;
    if (tracker) tracker->position = static_cast<int32_t>(i);
  }
}

// ---- the stack ----------------------------------------------------------------------------------

Vector3 Player::SpawnPoint() const {
  if (glacettes.empty()) return transform().position();
  return glacettes.back()->transform().position() + Vector3(0.0f, 0.0f, Spacing);
}

void Player::FinishAdding(Glacette* glacette) {
  glacettes.push_back(glacette);
  glacette->SetGrowthLevel(growthLevel);
  glacettesForRevival.push_back(glacette);
}

// Steps 1 to 4 of every add: a pooled treat made of this data at the front of the stack, on the stack layer.
Glacette* Player::BeginAdd(const GlacetteData* glacetteData) {
  const Vector3 spawn = SpawnPoint();
  if (!GlacettesDistributor::Instance) {
    engine::Log::Error("Player: no treat pool in the scene; the treat is not added");
    return nullptr;
  }
  Glacette* glacette = GlacettesDistributor::Instance->GetGlacette();
  if (!glacette) return nullptr;
  glacette->SetGlacetteData(glacetteData);
  glacette->transform().SetPosition(spawn);
  glacette->gameObject().SetLayer(PhysicsLayers::Stack);
  return glacette;
}

void Player::AddGlacette(const GlacetteData* glacetteData) {
  if (Glacette* glacette = BeginAdd(glacetteData)) {
    glacette->Initialize(GlacetteType::Glacette);
    FinishAdding(glacette);
  }
}

void Player::AddIceCreamCone(int32_t rank) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->Initialize(rank == 0 ? GlacetteType::IceCreamConeRank1 : GlacetteType::IceCreamConeRank2);
    FinishAdding(glacette);
  }
}

void Player::AddFlexIceCream(const ColorProfile* colorProfile) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->Initialize(GlacetteType::FlexIceCream, colorProfile);
    FinishAdding(glacette);
  }
}

void Player::AddFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->InitializeAsFrozenYogurt(frozenYogurt);
    FinishAdding(glacette);
  }
}

void Player::AddSundae() {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->Initialize(GlacetteType::Sundae);
    FinishAdding(glacette);
  }
}

void Player::AddStartingGlacette() {
  const Level* level = LevelMapper::Instance ? LevelMapper::Instance->Level().get() : nullptr;
  if (!level) {
    engine::Log::Error("Player: no level to read the starting treat from; starting with the equipped treat");
    AddGlacette(GlacettesDataDistributor::EquippedGlacette());
    return;
  }
  const int32_t flex = level->StartingGlacetteFlex;
  switch (level->StartingGlacetteType) {
    case GlacetteType::Glacette: AddGlacette(GlacettesDataDistributor::EquippedGlacette()); break;
    case GlacetteType::IceCreamConeRank1: AddIceCreamCone(0); break;
    case GlacetteType::IceCreamConeRank2: AddIceCreamCone(1); break;
    case GlacetteType::FlexIceCream: AddFlexIceCream(GameContentDistributor::GetFlexIcecreamColorProfile(flex)); break;
    case GlacetteType::FrozenYogurt: AddFrozenYogurt(static_cast<CoreModule::FrozenYogurt>(flex)); break;
    case GlacetteType::CustomGlacette: AddGlacette(GameContentDistributor::GetCustomGlacette(flex)); break;
    case GlacetteType::Sundae: AddSundae(); break;
  }
}

void Player::PlayScaleWave() {
  float delay = 0.0f;
  for (auto it = glacettes.rbegin(); it != glacettes.rend(); ++it, delay += ScaleWaveStep)
    if (!(*it)->IsDead()) (*it)->AnimateScale(delay);
}

void Player::KnockOff(Glacette* glacette) {
  glacette->Kickback();
  glacette->gameObject().SetLayer(PhysicsLayers::KnockedOff);
}

void Player::RemoveGlacette(Glacette* glacette) {
  auto it = std::find(glacettes.begin(), glacettes.end(), glacette);
  if (it == glacettes.end()) return;
  const size_t index = static_cast<size_t>(it - glacettes.begin());
  while (glacettes.size() > index + 1) {
    Glacette* front = glacettes.back();
    KnockOff(front);
    glacettes.pop_back();
  }
  glacettes.pop_back();
  if (glacettes.empty()) invBeginTimeStamp = engine::Time::time();
}

void Player::RemoveAllGlacettes() {
  if (glacettes.empty()) return;
  while (!glacettes.empty()) {
    KnockOff(glacettes.back());
    glacettes.pop_back();
  }
  invBeginTimeStamp = engine::Time::time();
}

void Player::ReattachGlacette(Glacette* glacette) {
  glacettes.push_back(glacette);
  glacette->gameObject().SetLayer(PhysicsLayers::Stack);
  if (glacettes.size() == 1) {
    glacette->transform().SetPosition(transform().position());
  } else {
    const Vector3 before = glacettes[glacettes.size() - 2]->transform().position();
    glacette->transform().SetPosition(before + Vector3(0.0f, 0.0f, Spacing));
  }
}

void Player::PropagateTextureBomb(Glacette* sourceGlacette, TextureBomb textureBomb) {
  if (state_ != PlayerState::Moving) return;
  if (std::find(glacettes.begin(), glacettes.end(), sourceGlacette) == glacettes.end()) return;
  const TextureBombData* data = TextureBombsDataDistributor::GetTextureBombData(textureBomb);
  if (!data) return;  // logged by the catalogue
  StartCoroutine(PropagateTextureBombRoutine(sourceGlacette, data->Texture()));
}

engine::Routine Player::PropagateTextureBombRoutine(Glacette* source, std::shared_ptr<engine::Texture2D> texture) {
  // The pairs are fixed now; a treat destroyed meanwhile is skipped through its reference.
  const int32_t s = static_cast<int32_t>(std::find(glacettes.begin(), glacettes.end(), source) - glacettes.begin());
  const int32_t n = GlacettesCount();
  std::vector<std::pair<engine::Ref<Glacette>, engine::Ref<Glacette>>> pairs;
  for (int32_t k = 1; s - k >= 0 || s + k < n; ++k)
    pairs.emplace_back(s - k >= 0 ? glacettes[static_cast<size_t>(s - k)] : nullptr,
                       s + k < n ? glacettes[static_cast<size_t>(s + k)] : nullptr);
  source->AddBombTexture(texture);
  for (auto& [behind, ahead] : pairs) {
    co_await engine::WaitForSeconds(TextureBombStep);
    if (behind) behind->AddBombTexture(texture);
    if (ahead) ahead->AddBombTexture(texture);
  }
}

// ---- death --------------------------------------------------------------------------------------

void Player::Kill() {
  if (!canFail || state_ != PlayerState::Moving || !glacettes.empty()) return;
  if (engine::Time::time() - invBeginTimeStamp < invDuration) return;
  if (IsShieldActive()) return;
  SetState(PlayerState::Dead);
}

void Player::Deliver() {
  IFinishLine* line = IFinishLine::Current;
  if (!line) return;  // the line went away under the runner; nothing to sell to
  const float runnerZ = transform().position().z;
  for (size_t i = glacettes.size(); i-- > 0;) {
    if (i >= glacettes.size()) continue;
    const float d = (runnerZ - line->ZPosition()) + Spacing * static_cast<float>(i);
    if (d <= 0.0f) continue;
    const int32_t step = Path::SampleMultipliersTriggered(d);
    // Zones count the steps from 1; the final step's zone sells every treat that reaches it.
    if (step != IFinishLine::StepCount && step <= finishLineStepsCleared_) continue;
    Glacette* glacette = glacettes[i];
    // The giant swallows what the final step takes: those treats vanish once there.
    glacette->Deliver(line->GetDeliveryTarget(finishLineStepsCleared_),
                      finishLineStepsCleared_ >= IFinishLine::LastStep);
    GlacetteSold(glacette, IFinishLine::SaleMultiplier(finishLineStepsCleared_));
    RemoveGlacette(glacette);
    const int32_t cleared = finishLineStepsCleared_++;
    FinishLineStepCleared(cleared);
  }
  if (glacettes.empty()) SetState(PlayerState::Finished);
}

void Player::Revive() {
  if (state_ != PlayerState::Dead) return;
  for (size_t k = 0; k < glacettesForRevival.size(); ++k) {
    Glacette* glacette = glacettesForRevival[k];
    glacette->gameObject().SetLayer(PhysicsLayers::KnockedOff);
    glacette->gameObject().SetActive(true);
    glacette->Revive(Spacing * static_cast<float>(k));
  }
  StartCoroutine(ReviveRoutine());
  hasRevived_ = true;
  isFalling_ = false;
  SetState(PlayerState::Reviving);
  const float z = transform().position().z;
  const float n = static_cast<float>(glacettesForRevival.size());
  RevivalBegin(std::max(std::max(z - ReviveStepBack, 0.0f) + Spacing * n + RevivalSafeMargin, z + RevivalSafeMargin));
}

engine::Routine Player::ReviveRoutine() {
  const float zFrom = transform().position().z;
  const float zTarget = std::max(zFrom - ReviveStepBack, 0.0f);
  const float duration = Game::RevivalAnimationDuration;
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= duration) break;
    Vector3 p = transform().position();
    p.z = zFrom + (zTarget - zFrom) * engine::Mathf::Clamp01(Easings::SineEaseOut(elapsed / duration));
    transform().SetPosition(p);
    co_await engine::NextFrame();
  }
  Vector3 p = transform().position();
  p.z = zTarget;
  transform().SetPosition(p);
  for (Glacette* glacette : glacettesForRevival) ReattachGlacette(glacette);
  co_await engine::WaitForSeconds(ReviveSettleTime);
  currentMoveSpeed = 0.0f;
  SetState(PlayerState::Moving);
}

// ---- the run step -------------------------------------------------------------------------------

void Player::Update() {
  if (state_ != PlayerState::CrossingFinishLine && state_ != PlayerState::Finished) {
    float sum = 0.0f;
    for (const Glacette* glacette : glacettes) sum += glacette->Value();
    stackValue_ = sum;
  }
  rootHeight_ = glacettes.empty() ? EmptyRootHeight : glacettes.front()->GetHeight();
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
    SetState(PlayerState::CrossingFinishLine);
  }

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

  if (isFalling_) {
    transform().SetPosition(transform().position() + fallVelocity * dt);
    fallVelocity.y = std::max(fallVelocity.y - Gravity * dt, -MaxFallSpeed);
    fallVelocity.z = engine::Mathf::MoveTowards(fallVelocity.z, 0.0f, FallBrake * dt);
  }
}

void Player::MoveRunner(float dt) {
  Vector3 p = transform().position();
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
  const float t = engine::Mathf::Clamp01(Easings::SineEaseIn(std::min(LayoutEaseRate * dt, MaxLayoutEase)));
  for (size_t i = 1; i < glacettes.size(); ++i) {
    const Vector3 own = glacettes[i]->transform().position();
    Vector3 p;
    p.x = own.x + (previous.x - own.x) * t;
    p.x = engine::Mathf::Clamp(p.x, previous.x - SwingBound, previous.x + SwingBound);
    p.z = engine::Mathf::MoveTowards(own.z, runner.z + Spacing * static_cast<float>(i), LayoutCatchUpSpeed * dt);
    p.y = GroundHeight;
    glacettes[i]->transform().SetPosition(p);
    previous = p;
  }
}

void Player::GroundTreats() {
  for (size_t i = glacettes.size(); i-- > 0;) {
    if (i >= glacettes.size()) continue;  // taken off by a removal behind it
    Glacette* glacette = glacettes[i];
    Vector3 p = glacette->transform().position();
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
  if (isFalling_ || IsShieldActive() || hasRevived_ || !canFail || state_ != PlayerState::Moving) return;
  const int hits =
      engine::Physics::OverlapBoxNonAlloc(transform().position() + RunnerBoxOffset, RunnerBoxHalfExtents,
                                          overlapBoxDiscard, engine::Quaternion::identity, PhysicsLayers::RunwayMask);
  if (hits != 0) return;
  isFalling_ = true;
  fallVelocity = Vector3(0.0f, 0.0f, currentMoveSpeed);
  RemoveAllGlacettes();
  SetState(PlayerState::Dead);
}

}  // namespace Main::CoreModule
