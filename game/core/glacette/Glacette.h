#pragma once
// One treat of the stack: what it is made of, the value its changes add and the flags of its fate.
// Every growth operation either applies whole (change, value, one static event) or does nothing at all.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/GlacetteType.h"
#include "game/content/economy/TaskType.h"
#include "game/core/glacette/IDamageable.h"
#include "game/core/player/PlayerState.h"

namespace engine {
class Collider;
class Texture2D;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteComponents;

class Glacette : public engine::Behaviour, public IDamageable {
 public:
  static inline engine::Event<Glacette*> Initialized;
  static inline engine::Event<Glacette*> Revived;
  static inline engine::Event<Glacette*> JuiceAdded;
  static inline engine::Event<Glacette*> Frozen;
  static inline engine::Event<Glacette*> ToppingAdded;
  static inline engine::Event<Glacette*> Shook;
  static inline engine::Event<Glacette*, CoreModule::Ornament> OrnamentAdded;
  static inline engine::Event<Glacette*> SauceAdded;
  static inline engine::Event<Glacette*> FruitAdded;
  static inline engine::Event<Glacette*> Delivered;
  static inline engine::Event<Glacette*> Melted;
  static inline engine::Event<Glacette*> Destroyed;
  static inline engine::Event<Glacette*> Squashed;
  static inline engine::Event<Glacette*, std::shared_ptr<engine::Texture2D>> BombTextureAdded;
  static inline engine::Event<Glacette*> ReachedEnd;
  static inline engine::Event<Glacette*, engine::Color> GlitterAdded;

  GlacetteType Type() const { return type_; }
  float Value() const { return value_; }
  bool IsDead() const { return isDead_; }
  bool IsDetached() const { return isDetached_; }
  bool IsDelivered() const { return isDelivered_; }
  bool IsFrozen() const { return isFrozen_; }
  bool HasSauce() const { return hasSauce_; }
  bool HasOrnament() const { return hasOrnament_; }
  bool IsShook() const { return isShook_; }
  bool HasFruits() const { return hasFruits_; }
  bool IsFalling() const { return isFalling_; }
  bool IsMelted() const { return isMelted_; }
  bool IsSquashed() const { return isSquashed_; }
  bool HasReachedEnd() const { return hasReachedEnd_; }
  bool HasPreSauceGlitter() const { return hasPreSauceGlitter_; }
  bool HasPostSauceGlitter() const { return hasPostSauceGlitter_; }
  bool HasTextureBomb() const { return hasTextureBomb_; }
  const CoreModule::GlacetteData* GlacetteData() const { return glacetteData_; }
  const ColorProfile* FlexIceCreamColorProfile() const { return flexIceCreamColorProfile_; }
  const std::vector<Topping>& Toppings() const { return toppings_; }
  const std::vector<Sauce>& Sauces() const { return sauces_; }
  const std::vector<Fruit>& Fruits() const { return fruits_; }
  const std::vector<int32_t>& Juices() const { return juices_; }
  CoreModule::FrozenYogurt FrozenYogurt() const { return frozenYogurt_; }
  CoreModule::Ornament Ornament() const { return ornament_; }
  CoreModule::GlacetteComponents* GlacetteComponents() const { return glacetteComponents; }

  // Growth; each refuses silently when its guards say so.
  void AddJuice(int32_t juiceID);
  void Freeze();
  void AddSauce(Sauce sauce);
  void AddTopping(Topping topping);
  void AddFruit(Fruit fruit);
  void Shake();
  void InsertOrnament(CoreModule::Ornament ornament);
  void AddGlitter(const engine::Color& color);
  void AddBombTexture(std::shared_ptr<engine::Texture2D> texture);

  // Initialisation and shape.
  /// The catalogue entry this treat is made of (catalogue entries outlive the level).
  void SetGlacetteData(const CoreModule::GlacetteData* glacetteData);
  void Initialize(GlacetteType type);
  void Initialize(GlacetteType type, const ColorProfile* colorProfile);
  void InitializeAsFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt);
  void SetGrowthLevel(int32_t growthLevel);
  void AnimateScale(float delay);
  /// Height of the active visible parts' top above y = 0 (the box always holds the origin).
  float GetHeight() const;

  // End of run.
  void Deliver(engine::Transform* target, bool disableContentOnDone);
  void Finish();

  // Damage: refused when dead, while the runner crosses the finish line or under the shield. Melt and
  // squash only ruin a frozen treat; a soft one explodes instead.
  void Explode() override;
  void Melt() override;
  void Squash() override;
  /// Hops forward off the stack (0.5 s); lands on the runway or falls beside it.
  void Kickback();
  /// Falls for good; only Revive stops it.
  void Fall();
  /// Stands up again at height 0.1 and glides to its place this far ahead of the runner.
  void Revive(float targetOffsetFromPlayer);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// The runner's state as the guards read it: the scene's runner, else its latest announcement.
  static PlayerState CurrentPlayerState();

 private:
  static bool Crossing();
  void AddValue(TaskType task);
  engine::Routine AnimateScaleRoutine(float delay);
  engine::Routine AnimateDeliveryRoutine(engine::Transform* target, bool disableContentOnDone);
  engine::Routine ReviveRoutine(float targetOffsetFromPlayer);
  static bool Shielded();
  bool RuinFrozen();
  void SetContentActive(bool active);

  CoreModule::GlacetteComponents* glacetteComponents = nullptr;
  int32_t runwayLayerMask = 0;
  engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
  std::array<engine::Collider*, 1> overlapBoxDiscard{};
  float forwardVelocity = 0.0f;
  float fallingVelocity = 0.0f;
  engine::Vector3 kickbackDirection;
  engine::Vector3 kickbackStartPosition;
  float kickbackTimeStamp = 0.0f;
  bool animatingKickBack = false;
  engine::Vector3 startScale{1.0f, 1.0f, 1.0f};

  GlacetteType type_ = GlacetteType::Glacette;
  float value_ = 0.0f;
  bool isDead_ = false;
  bool isDetached_ = false;
  bool isDelivered_ = false;
  bool isFrozen_ = false;
  bool hasSauce_ = false;
  bool hasOrnament_ = false;
  bool isShook_ = false;
  bool hasFruits_ = false;
  bool isFalling_ = false;
  bool isMelted_ = false;
  bool isSquashed_ = false;
  bool hasReachedEnd_ = false;
  bool hasPreSauceGlitter_ = false;
  bool hasPostSauceGlitter_ = false;
  bool hasTextureBomb_ = false;
  const CoreModule::GlacetteData* glacetteData_ = nullptr;
  const ColorProfile* flexIceCreamColorProfile_ = nullptr;
  std::vector<Topping> toppings_;
  std::vector<Sauce> sauces_;
  std::vector<Fruit> fruits_;
  std::vector<int32_t> juices_;
  CoreModule::FrozenYogurt frozenYogurt_ = CoreModule::FrozenYogurt::Strawberries;
  CoreModule::Ornament ornament_ = CoreModule::Ornament::Cherry;
};

}  // namespace Main::CoreModule
