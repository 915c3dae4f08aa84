#pragma once
// Stations that decorate treats: toppings, fruit and ornaments. The treat decides what it takes; the
// fruit kitchen and the ornament inserter offer each treat their decoration once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/entities/base/Entity.h"
#include "game/entities/stations/SauceStations.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Where the topping particle templates live: Chute + name for the station's stream, Pipe + name for
/// each pipe head, name being the topping's value name in lower case.
inline constexpr std::string_view ToppingChuteFolder = "Prefabs/Core/ToppingsParticles/Chute/";
inline constexpr std::string_view ToppingPipeFolder = "Prefabs/Core/ToppingsParticles/Pipe/";
/// "ChocolateChips" → "chocolatechips"; empty outside the enumeration.
std::string ToppingPathName(Topping topping);

/// Sprinkles a topping on every contact.
class ToppingDispenser : public Entity {
 public:
  /// Upper-case label text; the sprinkles' name for the coloured sprinkles, citrus and unknown values.
  static std::string_view GetToppingName(Topping topping);

  // Set by the object template.
  engine::Transform* chuteParticlesAnchor = nullptr;
  /// The swinging pipe heads; unpacking freezes a picture of the topping's particles into each.
  std::vector<engine::Transform*> particlesRotators;
  float tubeParticlesSpeed = 8.0f;
  engine::TextMesh* textMesh = nullptr;
  engine::Vector3 pipeParticlesOffset{-0.5209448f, -2.954423f, 0.0f};

  /// A Topping value.
  int32_t topping = 0;

  FlexDataList PackFlexData() const override { return {topping}; }
  /// Refuses (logged) a topping without particle templates.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Adds a fruit, once per treat.
class FruitsKitchen : public Entity {
 public:
  /// The fruit's display name from its catalogue entry; empty (logged) without one.
  static std::string GetFruitName(Fruit fruit);

  // Set by the object template.
  engine::TextMesh* textMesh = nullptr;
  /// Knife angle over one chop as (time, value) keys, time 0 to 1, linear between keys.
  std::vector<engine::Vector2> knifeAnimation;
  engine::Transform* knifeRotator = nullptr;
  engine::Transform* horizontalDisplacer = nullptr;
  float horizontalMovementSpeed = 2.0f;
  float horizontalMovementAmplitude = 0.34f;
  /// Look of each fruit, inactive in the template.
  engine::GameObject* kiwis = nullptr;
  engine::GameObject* pineapples = nullptr;
  engine::GameObject* berries = nullptr;
  engine::GameObject* strawberries = nullptr;

  /// A Fruit value.
  int32_t fruit = 0;

  FlexDataList PackFlexData() const override { return {fruit}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// The knife curve at t, clamped to its first and last keys; 0 without keys.
  float EvaluateKnife(float t) const;

 private:
  ServedTreats glacettesTriggered;
};

/// Plants one ornament into each frozen treat, up to one per carousel slot of the first twelve.
class OrnamentInserter : public Entity {
 public:
  static constexpr int32_t MaxOrnaments = 12;

  /// Colour of the last hard candy any inserter handed out, set before the treat hears of it.
  static const engine::Color& LastHardCandyInsertedColor() { return lastHardCandyInsertedColor; }

  // Set by the object template.
  engine::Transform* showcaseContainer = nullptr;
  engine::Transform* rotator = nullptr;
  /// The hammer.
  engine::Transform* core = nullptr;
  /// The carousel slots, handed out in order; each holds its ornament as its first child.
  std::vector<engine::Transform*> ornamentsContainers;

  /// The carousel's angle, degrees.
  float a = 0.0f;
  engine::Vector3 basePosition;
  /// An Ornament value.
  int32_t ornament = 0;
  int32_t distributedOrnamentsCount = 0;

  FlexDataList PackFlexData() const override { return {ornament}; }
  /// Fills the slots and the showcase; refuses (logged) an ornament without a catalogue entry.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine HammerRoutine();

  ServedTreats triggeredGlacettes;
  // White, spelled out: engine::Color::white may not be made yet when this is initialised.
  static inline engine::Color lastHardCandyInsertedColor{1.0f, 1.0f, 1.0f, 1.0f};
};

/// The hard-candy ornament's colour, one of a list.
class HardCandy : public engine::Behaviour {
 public:
  // Set by the object template.
  engine::MeshRenderer* meshRenderer = nullptr;
  std::vector<engine::Color> colors;

  const engine::Color& Color() const { return color; }
  /// Takes a random colour of the list from the shared generator.
  void RandomizeColor();

  void Awake() override;

 private:
  void Paint();

  engine::Color color = engine::Color::white;
};

}  // namespace Main::CoreModule
