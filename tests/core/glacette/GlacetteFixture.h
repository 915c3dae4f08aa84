/*
 * Builds one live treat for a test and records, by name and in order, the events raised for it.
 * SetUp prepares the scene, runs one frame and only then hooks the listeners, so the log starts
 * empty. The events are static members of Glacette and outlive a test, so TearDown unhooks them
 * before the engine is torn down. The player state is shared in the same way and is put back there
 * too.
 */
#pragma once
// A treat from its template in a scene with an action-value table (every multiplier 1), after its first
// frame, with a log of the treat events it raises.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/prefabs/GlacettePrefab.h"
#include "support/EngineFixture.h"

namespace glacettetest {

using Main::CoreModule::Glacette;
using Main::CoreModule::PlayerState;

class GlacetteTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Main::Prefabs::RegisterGlacettePrefab();
    // The table is in the scene before the first frame runs, because the treat already carries a
    // value of 1 after that frame.
    engine::GameObject::Create("Values")->AddComponent<Main::CoreModule::ActionsValueTable>();
    engine::GameObject* go = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
    treat = go->GetComponent<Glacette>();
    Main::CoreModule::Player::StateUpdated(PlayerState::Moving);
    engine::Engine::RunFrames(1);
    Listen();
  }
  void TearDown() override {
    Unlisten();
    // A case may have left the player crossing the finish line; resetting keeps that from reaching
    // the next test.
    Main::CoreModule::Player::StateUpdated(PlayerState::Idle);
    EngineTest::TearDown();
  }

  void Listen() {
    // The events fire for whichever treat raises them, so each handler filters on this one. The
    // name is kept as a bare pointer, so pass string literals.
    auto note = [this](const char* name) {
      return [this, name](Glacette* g) {
        if (g == treat) events.push_back(name);
      };
    };
    Glacette::Initialized.Add(this, note("Initialized"));
    Glacette::Revived.Add(this, note("Revived"));
    Glacette::JuiceAdded.Add(this, note("JuiceAdded"));
    Glacette::Frozen.Add(this, note("Frozen"));
    Glacette::ToppingAdded.Add(this, note("ToppingAdded"));
    Glacette::Shook.Add(this, note("Shook"));
    Glacette::OrnamentAdded.Add(this, [this](Glacette* g, Main::CoreModule::Ornament) {
      if (g == treat) events.push_back("OrnamentAdded");
    });
    Glacette::SauceAdded.Add(this, note("SauceAdded"));
    Glacette::FruitAdded.Add(this, note("FruitAdded"));
    Glacette::Delivered.Add(this, note("Delivered"));
    Glacette::Melted.Add(this, note("Melted"));
    Glacette::Destroyed.Add(this, note("Destroyed"));
    Glacette::Squashed.Add(this, note("Squashed"));
    Glacette::BombTextureAdded.Add(this, [this](Glacette* g, std::shared_ptr<engine::Texture2D>) {
      if (g == treat) events.push_back("BombTextureAdded");
    });
    Glacette::ReachedEnd.Add(this, note("ReachedEnd"));
    Glacette::GlitterAdded.Add(this, [this](Glacette* g, engine::Color) {
      if (g == treat) events.push_back("GlitterAdded");
    });
  }
  // Must mirror Listen: a handler left behind would keep a dangling pointer to the fixture.
  void Unlisten() {
    Glacette::Initialized.Remove(this);
    Glacette::Revived.Remove(this);
    Glacette::JuiceAdded.Remove(this);
    Glacette::Frozen.Remove(this);
    Glacette::ToppingAdded.Remove(this);
    Glacette::Shook.Remove(this);
    Glacette::OrnamentAdded.Remove(this);
    Glacette::SauceAdded.Remove(this);
    Glacette::FruitAdded.Remove(this);
    Glacette::Delivered.Remove(this);
    Glacette::Melted.Remove(this);
    Glacette::Destroyed.Remove(this);
    Glacette::Squashed.Remove(this);
    Glacette::BombTextureAdded.Remove(this);
    Glacette::ReachedEnd.Remove(this);
    Glacette::GlitterAdded.Remove(this);
  }

  Glacette* treat = nullptr;
  std::vector<std::string> events;
};

}  // namespace glacettetest
