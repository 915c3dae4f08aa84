#pragma once
// The runner of a level: a hand pushing its stack of treats down the runway. The game moves it
// forward, the drag steers it; each frame it lines the stack up ahead of the hand, keeps runner and
// treats on the ground and drops what finds no runway under it. One per level scene (Instance).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/PowerUp.h"
#include "game/core/glacette/IDamageable.h"
#include "game/core/player/PlayerState.h"
#include "game/core/player/RunnerTuning.h"

namespace engine {
class Collider;
class Texture2D;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class CollectableSundae;
class Glacette;
class Hand;
class PowerUpIndicator;
enum class GameState : int32_t;

class Player : public engine::Behaviour, public IDamageable {
 public:
  static inline Player* Instance = nullptr;
  /// Raised after every change of the runner's state.
  static inline engine::Event<PlayerState> StateUpdated;
  /// A treat was sold at the finish line for this multiplier.
  static inline engine::Event<Glacette*, int32_t> GlacetteSold;
  /// A revive began; the argument is the z up to which obstacles switch off.
  static inline engine::Event<float> RevivalBegin;
  static inline engine::Event<int32_t> FinishLineStepCleared;
  /// Heard by the event hub; nothing raises it.
  static inline engine::Event<> GlacetteCrossedFinishLine;

  // Scene settings.
  engine::Transform* content = nullptr;
  PowerUpIndicator* shieldTracker = nullptr;
  PowerUpIndicator* magnetTracker = nullptr;
  float moveSpeed = 6.6f;
  float acceleration = 35.0f;
  bool canFail = true;
  float invDuration = 0.2f;

  PlayerState State() const { return state_; }
  void SetState(PlayerState state);
  int32_t FinishLineStepsCleared() const { return finishLineStepsCleared_; }
  bool HasRevived() const { return hasRevived_; }
  bool IsFalling() const { return isFalling_; }
  float StackValue() const { return stackValue_; }
  float RootHeight() const { return rootHeight_; }
  float CurrentMoveSpeed() const { return currentMoveSpeed; }
  int32_t GrowthLevel() const { return growthLevel; }

  float DistanceFromGround() const { return RunnerTuning::GroundHeight; }
  float DistanceBetweenGlacettes() const { return RunnerTuning::Spacing; }
  CoreModule::Hand* Hand() const { return hand; }
  engine::Transform* HandTransform() const;
  engine::Transform* Content() const { return content; }
  int32_t GlacettesCount() const { return static_cast<int32_t>(glacettes.size()); }
  /// Null outside the stack.
  Glacette* GetGlacette(int32_t index) const;
  /// World position of the front treat, or of the hand holder with an empty stack.
  engine::Vector3 StackEndPosition() const;
  bool IsShieldActive() const;
  bool IsMagnetActive() const;
  bool FailAllowed() const { return canFail; }
  const std::vector<PowerUp>& ActivePowerUps() const { return activePowerUps; }
  const std::vector<Glacette*>& GlacettesForRevival() const { return glacettesForRevival; }

  // Joining the stack; each takes a treat from the level's pool and puts it at the front.
  void AddGlacette(const GlacetteData* glacetteData);
  void AddIceCreamCone(int32_t rank);
  void AddFlexIceCream(const ColorProfile* colorProfile);
  void AddFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt);
  void AddSundae();
  void AddStartingGlacette();

  /// Knocks off every treat in front of this one, then takes it out; nothing if it is not stacked.
  void RemoveGlacette(Glacette* glacette);
  void RemoveAllGlacettes();
  void ReattachGlacette(Glacette* glacette);
  void PropagateTextureBomb(Glacette* sourceGlacette, TextureBomb textureBomb);

  void OnPowerUpCollected(PowerUp powerUp);
  void OnPowerUpExpired(PowerUp powerUp);

  /// Dies when allowed: running, stack empty for the grace time, no shield.
  void Kill();
  /// After a paid revive: the level's treats come back, the runner steps back up to 10 and runs on.
  void Revive();
  void Explode() override { Kill(); }
  void Melt() override { Kill(); }
  void Squash() override { Kill(); }

  Player();
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Glacette* BeginAdd(const GlacetteData* glacetteData);
  engine::Vector3 SpawnPoint() const;
  void FinishAdding(Glacette* glacette);
  void PlayScaleWave();
  void KnockOff(Glacette* glacette);
  void StartOfRunPowerUps();
  void MoveRunner(float dt);
  void LayOutStack(float dt);
  void GroundTreats();
  void TestRunnerFall();
  void Deliver();
  engine::Routine ReviveRoutine();
  engine::Routine PropagateTextureBombRoutine(Glacette* source, std::shared_ptr<engine::Texture2D> texture);

  void OnGlacettesGenerated();
  void OnGameStateUpdated(GameState state);
  void OnMoldCollected(const GlacetteData* glacetteData);
  void OnIceCreamConeCollected(int32_t rank);
  void OnCollectableFlexIceCreamConeCollected(const ColorProfile* colorProfile);
  void OnFrozenYogurtCollected(CoreModule::FrozenYogurt frozenYogurt);
  void OnSundaeCollected(CollectableSundae* sundae);
  void OnGlacetteOrnamentInserted(Glacette* glacette, Ornament ornament);

  float currentMoveSpeed = 0.0f;
  std::vector<Glacette*> glacettes;
  std::array<engine::Collider*, 1> overlapBoxDiscard{};
  int32_t growthLevel = 0;
  CoreModule::Hand* hand = nullptr;
  float invBeginTimeStamp = 0.0f;
  engine::Vector3 fallVelocity;
  std::vector<Glacette*> glacettesForRevival;
  std::vector<PowerUp> activePowerUps;
  PlayerState state_ = PlayerState::Idle;
  int32_t finishLineStepsCleared_ = 0;
  bool hasRevived_ = false;
  bool isFalling_ = false;
  float stackValue_ = 0.0f;
  float rootHeight_ = RunnerTuning::EmptyRootHeight;
};

}  // namespace Main::CoreModule
