// The single stations take one half of the runway on the runway layer, as the editor places them: the
// left-half template and its mirrored "-flipped" right-half one, each on floor of its own, with the
// railing on its outer edge and a trigger that every runner's line through its half meets.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "entities/stations/StationFixture.h"
#include "game/prefabs/DecorStationPrefabs.h"
#include "game/prefabs/FinishingStationPrefabs.h"
#include "game/prefabs/HandPrefabs.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;

class HalfStationTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    Main::Prefabs::RegisterDecorStationPrefabs();
    Main::Prefabs::RegisterOrnamentPrefabs();
    Main::Prefabs::RegisterFinishingStationPrefabs();
  }
};

const char* const kHalfStations[] = {
    "juice-dispenser",         "ice-cream-dispenser", "ice-cream-chocolate-dispenser",
    "frozen-yogurt-dispenser", "sauce-dispenser",     "topping-dispenser",
    "fruits-kitchen",          "ornament-inserter",   "glitter-spray",
    "shake-station",
};

bool Holds(const engine::BoxCollider& box, const Vector3& local) {
  const Vector3 from = box.center() - 0.5f * box.size(), to = box.center() + 0.5f * box.size();
  return local.x >= from.x && local.x <= to.x && local.y >= from.y && local.y <= to.y && local.z >= from.z &&
         local.z <= to.z;
}

TEST_F(HalfStationTest, EachTakesOneHalfOfTheRunwayOnFloorOfItsOwn) {
  for (const char* kind : kHalfStations) {
    for (bool flipped : {false, true}) {
      const std::string name = std::string(kind) + (flipped ? "-flipped" : "");
      Entity* e = Place(name);
      ASSERT_NE(e, nullptr) << name;
      EXPECT_EQ(e->mapLayer, MapLayer::RunwayLayer) << name;
      EXPECT_EQ(e->GridSize(), engine::Vector2Int(3, 2)) << name;
      EXPECT_EQ(e->isFlipped, flipped) << name;
      EXPECT_EQ(e->LeftRailingsEnabled(), !flipped) << name;
      EXPECT_EQ(e->RightRailingsEnabled(), flipped) << name;

      const engine::BoxCollider* trigger = nullptr;
      int floors = 0;
      for (auto* c : e->gameObject().GetComponentsInChildren<engine::Collider>()) {
        if (!c->isTrigger()) {
          EXPECT_EQ(c->gameObject().layer(), PhysicsLayers::Runway) << name;
          ++floors;
        } else if (&c->gameObject() == &e->gameObject()) {
          // Off the runway layer, so the ground tests never take it for floor.
          EXPECT_NE(c->gameObject().layer(), PhysicsLayers::Runway) << name;
          trigger = dynamic_cast<const engine::BoxCollider*>(c);
        }
      }
      EXPECT_GT(floors, 0) << name;
      ASSERT_NE(trigger, nullptr) << name;
      // The stack's treats on any line through the half meet it, low or high; a treat on the other half
      // passes it by.
      for (float x : {0.5f, 1.5f, 2.5f})
        for (float y : {1.4f, 3.0f}) EXPECT_TRUE(Holds(*trigger, {x, y, 1.0f})) << name << " x=" << x << " y=" << y;
      for (float x : {-0.5f, 3.5f}) EXPECT_FALSE(Holds(*trigger, {x, 2.0f, 1.0f})) << name << " x=" << x;
    }
  }
}

}  // namespace
}  // namespace stationtest
