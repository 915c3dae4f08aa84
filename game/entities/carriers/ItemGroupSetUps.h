#pragma once
// Set-ups of an items-dispenser group: each gives the collectables of its group their parameters once,
// when the dispenser first shows the group.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Main::CoreModule {

/// Shows every custom mold of the group, hidden ones included, as one custom treat; at its start step.
class ItemsDispenserCustomGlacettes : public engine::Behaviour {
 public:
  // Set by the object template.
  int32_t glacetteID = 0;

  bool isInitialized = false;

  void Start() override;
};

/// Alternates the ranks of the group's shown cones 0, 1, 0, 1, ... in component order; when first enabled.
class ItemsDispenserIcecreamAlternate : public engine::Behaviour {
 public:
  bool isInitialized = false;

  void OnEnable() override;
};

/// Gives each shown flex cone of the group its own colour profile, drawn from the engine's random
/// generator in [fromInclusive, toInclusive]; when first enabled.
class ItemsDispenserRandomFlex : public engine::Behaviour {
 public:
  // Set by the object template.
  int32_t fromInclusive = 0;
  int32_t toInclusive = 0;

  bool isInitialized = false;

  void OnEnable() override;
};

}  // namespace Main::CoreModule
