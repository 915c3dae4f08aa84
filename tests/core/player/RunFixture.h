#pragma once
// A bare level for the runner: floor boxes on the runway layer, the value table, the treat pool with a
// given number of spare treats, and a runner without a hand. Frames are 1/30 s.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/core/input/InputProcessor.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/Player.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/VfxPrefabs.h"
#include "support/EngineFixture.h"

namespace runtest {

using Main::CoreModule::Glacette;
using Main::CoreModule::GlacettesDistributor;
using Main::CoreModule::Player;
using Main::CoreModule::PlayerState;
namespace PhysicsLayers = Main::CoreModule::PhysicsLayers;

class RunTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::SetFixedSeed(11);
    Main::Prefabs::RegisterGlacettePrefab();
    Main::Prefabs::RegisterVfxPrefabs();
    engine::GameObject::Create("Values")->AddComponent<Main::CoreModule::ActionsValueTable>();
  }
  void TearDown() override {
    Main::InputModule::InputProcessor::SetTouchData({});
    EngineTest::TearDown();
    engine::Random::SetFixedSeed(std::nullopt);
  }

  // A floor slab whose top is at y = 0 over [x0, x1] × [z0, z1].
  static void Floor(float x0, float x1, float z0, float z1) {
    engine::GameObject* go = engine::GameObject::Create("Floor");
    go->SetLayer(PhysicsLayers::Runway);
    go->transform().SetPosition({0.5f * (x0 + x1), -0.25f, 0.5f * (z0 + z1)});
    go->AddComponent<engine::BoxCollider>()->SetSize({x1 - x0, 0.5f, z1 - z0});
  }

  // The pool (filled with spare + 1 treats as if the level had that many collectables), then the runner.
  void MakeRunner(int spare) {
    pool = engine::GameObject::Create("Pool")->AddComponent<GlacettesDistributor>();
    for (int i = 0; i < spare; ++i)
      engine::GameObject::Create("Stackable")->AddComponent<Main::CoreModule::CollectableSundae>();
    Main::CoreModule::LevelMapper::LevelUnpacked();
    player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->gameObject().SetLayer(PhysicsLayers::Stack);
  }

  // The runner starts running with `count` cones in the stack, laid out over a few frames.
  void StartRun(int count) {
    for (int i = 0; i < count; ++i) player->AddIceCreamCone(0);
    player->SetState(PlayerState::Moving);
  }

  // The runner waits with four cones, its second one over a hole that only a treat's box fits in.
  void WaitOverAGap() {
    Floor(-3, 3, -5, 2.65f);
    Floor(-3, 3, 3.95f, 100);
    MakeRunner(4);
    player->transform().SetPosition({0.0f, 0.1f, 2.4f});
    for (int i = 0; i < 4; ++i) player->AddIceCreamCone(0);
  }

  static void Frames(int n) { engine::Engine::RunFrames(n); }
  static void SteerBy(float dx) { Main::InputModule::InputProcessor::SetTouchData({true, {dx, 0.0f}, {dx, 0.0f}}); }

  GlacettesDistributor* pool = nullptr;
  Player* player = nullptr;
};

}  // namespace runtest
