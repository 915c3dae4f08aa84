#pragma once
// A treat from its template (every action value 1) beside the station templates, with a way to touch
// a station with the treat or with any other collider.

#include <string>

#include "core/glacette/GlacetteFixture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/base/Entity.h"
#include "game/prefabs/StationPrefabs.h"

namespace stationtest {

using Main::CoreModule::Entity;
using Main::CoreModule::FlexDataList;

class StationTest : public glacettetest::GlacetteTest {
 protected:
  void SetUp() override {
    GlacetteTest::SetUp();
    Main::Prefabs::RegisterStationPrefabs();
  }

  /// A station from its template, unpacked with flex when given.
  template <class T = Entity>
  T* Place(const std::string& name, const FlexDataList& flex = {}) {
    auto* go = engine::Instantiate("Prefabs/Core/Entities/" + name);
    T* e = go->GetComponent<T>();
    if (e && !flex.empty()) {
      EXPECT_TRUE(e->UnpackFlexData(flex)) << name;
    }
    return e;
  }

  /// The treat's own trigger, as a station hears it.
  engine::Collider& TreatCollider() { return *treat->GetComponent<engine::Collider>(); }

  /// A collider on layer that carries no treat.
  static engine::Collider& Toucher(int layer) {
    auto* go = engine::GameObject::Create("Toucher");
    go->SetLayer(layer);
    return *go->AddComponent<engine::BoxCollider>();
  }
};

}  // namespace stationtest
