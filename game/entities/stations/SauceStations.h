#pragma once
// Sauce stations: the sauce dispenser and the dipping pool, with the sauce colour, palette-index and
// display-name tables.

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "engine/core/Math.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/StationColors.h"
#include "game/entities/base/Entity.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class Glacette;

/// The treats a sauce station has served; each is served once, whatever it made of the sauce.
class ServedTreats {
 public:
  /// True the first time a treat comes, and remembers it.
  bool Admit(const Glacette* treat) { return served_.insert(treat).second; }
  bool Contains(const Glacette* treat) const { return served_.contains(treat); }

 private:
  std::unordered_set<const Glacette*> served_;
};

/// Pours a sauce over a treat. Also holds the sauce tables; every lookup takes the chocolate row for
/// a value outside RaspberrySauce..PineapplePop.
class SauceDispenser : public Entity, public SauceColors {
 public:
  /// The sauce's colour (channels / 255).
  static engine::Color GetSauceColor(Sauce sauce);
  /// Entry of the level palette that holds the sauce's colour (10 for chocolate).
  static int32_t GetColorID(Sauce sauce);
  /// Upper-case label text ("CHOCOLATE").
  static std::string_view GetSauceName(Sauce sauce);

  /// Pours on a treat met for the first time: the sauce itself on a frozen treat, else juice of the
  /// sauce's colour.
  static void Serve(ServedTreats& served, Sauce sauce, engine::Collider& other);
  /// Paints the sauce's surface ("_BaseColor", opaque) and writes its name on the label.
  static void ShowSauce(Sauce sauce, engine::MeshRenderer* surface, engine::TextMesh* label);

  // Set by the object template.
  engine::MeshRenderer* sauceMeshRenderer = nullptr;
  engine::TextMesh* textMesh = nullptr;

  /// The sauce poured.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void OnTriggerEnter(engine::Collider& other) override;

  const ServedTreats& TriggeredGlacettes() const { return triggeredGlacettes; }

 private:
  ServedTreats triggeredGlacettes;
};

/// A half-width pool of sauce that stretches along the track; it serves each treat once, like the
/// dispenser.
class DippingPoolHalf : public Entity {
 public:
  // Set by the object template.
  /// The middle section, one unit long at scale 1.
  engine::Transform* centerTransform = nullptr;
  engine::Transform* transitionOutTransform = nullptr;
  /// The sauce surface, one unit long at scale 1, from the pool's start.
  engine::Transform* liquidTransform = nullptr;
  engine::Transform* poleTransform = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::TextMesh* textMesh = nullptr;
  engine::BoxCollider* boxCollider = nullptr;

  /// The sauce in the pool.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void OnTriggerEnter(engine::Collider& other) override;

  const ServedTreats& GlacettesFilled() const { return glacettesFilled; }

 protected:
  /// Stretches the sections, the liquid, the trigger and the pole over the pool's length.
  void OnGridSizeOverride() override;

 private:
  ServedTreats glacettesFilled;
};

}  // namespace Main::CoreModule
