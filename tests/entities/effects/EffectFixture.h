#pragma once
// A treat from its template with every effect on it, and ways to reach its parts and let game time pass.

#include <cmath>

#include "core/glacette/GlacetteFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/core/glacette/GlacetteComponents.h"

namespace effecttest {

using Main::CoreModule::Glacette;
using Main::CoreModule::GlacetteComponents;
using Main::CoreModule::GlacetteType;

class EffectTest : public glacettetest::GlacetteTest {
 protected:
  GlacetteComponents& Parts() const { return *treat->GetComponent<GlacetteComponents>(); }
  engine::Transform& Content() const { return *Parts().GlobalContentTransform(); }
  engine::MeshRenderer& Body(GlacetteType type = GlacetteType::Glacette) const {
    return *Parts().GetGlacetteMeshRenderer(type);
  }

  /// Runs whole frames of 1/30 s until about seconds of game time have passed.
  static void Wait(float seconds) { engine::Engine::RunFrames(static_cast<int>(std::lround(seconds * 30.0f))); }

  /// A plain treat with one juice, frozen.
  void FreezePlain() {
    treat->Initialize(GlacetteType::Glacette);
    treat->AddJuice(3);
    treat->Freeze();
  }
};

}  // namespace effecttest
