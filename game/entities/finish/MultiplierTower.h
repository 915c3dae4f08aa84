#pragma once
// The last step of the finish line and its tower of multiplier blocks 10X to 50X, which rises one
// block per delivery; also the reward block and stick pieces the templates may carry.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/entities/finish/FinishLineSteps.h"

namespace engine {
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Text;
class TextMesh;
class Transform;
struct Prefab;
}  // namespace engine

namespace Main::CoreModule {

/// One block of the tower: labelled with its multiplier and coloured by a hue that turns once every
/// 15 multipliers.
class TowerMultiplier : public engine::Behaviour {
 public:
  // Set by the object template.
  engine::Transform* scaleTransform = nullptr;
  engine::TextMesh* textMesh = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;

  /// The colour of a multiplier's block.
  static engine::Color ColorOf(int32_t multiplier);
  /// Labels the block and colours its own material.
  void Setup(int32_t multiplier);
  /// Restarts the block's half-second flash.
  void Flash();
  engine::Color BaseColor() const { return baseColor; }

 private:
  engine::Color baseColor = engine::Color::white;
};

/// The final step: every delivery from the ninth on lands here, flashes the next tower block and
/// slides the tower up one block, so the block just paid sits at the tower's reference height.
class FinishLineFinalStep : public FinishLineStep {
 public:
  static constexpr int32_t TowerHeight = 41;
  static constexpr int32_t FirstMultiplier = 10;

  // Set by the object template.
  std::vector<engine::MeshRenderer*> meshRenderers;
  const engine::Prefab* towerMultiplierPrefab = nullptr;
  engine::Transform* multipliersTower = nullptr;

  /// Blocks used so far, 0 to TowerHeight.
  int32_t MultipliersOffset() const { return multipliersOffset; }
  /// The tower's blocks, "10X" first; empty until the step has started.
  const std::vector<TowerMultiplier*>& Multipliers() const { return multipliers; }

  /// The first delivery also flashes the step's body; once every block is used nothing more happens.
  void Trigger() override;
  /// Builds the tower under multipliersTower.
  void Start() override;

 private:
  engine::Routine Slide(engine::Vector3 to);

  std::vector<engine::Color> baseColors;
  std::vector<TowerMultiplier*> multipliers;
  int32_t multipliersOffset = 0;
};

enum class BlockReward : int32_t {
  CoinsX2 = 0,
  CoinsX3 = 1,
  CoinsX4 = 2,
  CoinsX5 = 3,
  CoinsX10 = 4,
  CoinsX25 = 5,
  CoinsX50 = 6,
  Glacette = 7,
  Hand = 8,
  Death = 9,
};

/// A tower block showing a reward, sized and coloured by it, that can pulse a number of times.
class FinishLineTowerBlock : public engine::Behaviour {
 public:
  // Set by the object template.
  float flashSpeed = 2.0f;
  engine::MeshRenderer* blockMeshRenderer = nullptr;
  engine::Text* textMesh = nullptr;
  engine::Color coins2X{0.55f, 0.8f, 1.0f};
  engine::Color coins3X{0.45f, 0.9f, 0.6f};
  engine::Color coins4X{0.95f, 0.85f, 0.35f};
  engine::Color coins5X{1.0f, 0.65f, 0.3f};
  engine::Color coins10X{1.0f, 0.45f, 0.45f};
  engine::Color coins25X{0.85f, 0.4f, 0.95f};
  engine::Color coins50X{1.0f, 0.85f, 0.1f};
  engine::Color death{0.15f, 0.15f, 0.18f};

  BlockReward Reward() const { return reward; }
  float Height() const { return height; }
  bool IsFlashing() const { return isFlashing; }

  /// Colours, labels and sizes the block for the reward (treat and hand rewards keep colour and label).
  void SetReward(BlockReward reward);
  /// count pulses of 0.3 s one after another.
  void Flash(int32_t count);
  /// Clears the flashing flag and puts the base colour back.
  void StopFlashing();

 private:
  engine::Routine Pulses(int32_t count);

  float flashBeginTimeStamp = 0.0f;
  bool isFlashing = false;
  engine::Color baseColor = engine::Color::white;
  engine::Color flashColor = engine::Color::white;
  BlockReward reward = BlockReward::CoinsX2;
  float height = 1.5f;
};

/// A stick of the tower that can be nailed in place or knocked off.
class FinishLineTowerStick : public engine::Behaviour {
 public:
  // Set by the object template.
  std::shared_ptr<engine::Material> stickMaterial;
  engine::GameObject* nailObject = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::Rigidbody* rb = nullptr;
  engine::Collider* collider = nullptr;

  /// Shows the nail and gives the stick its shared material.
  void Nail();
  /// Frees the stick and throws it up and back.
  void Pop();
};

}  // namespace Main::CoreModule
