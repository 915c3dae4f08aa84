// The treat hook base: each treat event reaches the hook of its own treat only, once per event, and
// only while the effect is enabled.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/GlacetteHook.h"
#include "support/EngineFixture.h"

using namespace Main::CoreModule;

namespace {

// Turns each hook call into a line of text, so a test can compare which hooks ran, how often and
// in what order with a single vector comparison.
class RecordingHook : public GlacetteHook {
 public:
  std::vector<std::string> heard;
  // The base keeps the treat and its parts where only subclasses reach them; these two accessors
  // open them to the tests.
  Glacette* Treat() const { return glacette; }
  GlacetteComponents* Parts() const { return components; }

 protected:
  void OnInitialized() override { heard.push_back("Initialized"); }
  void OnJuiceAdded() override { heard.push_back("JuiceAdded"); }
  void OnToppingAdded() override { heard.push_back("ToppingAdded"); }
  void OnSauceAdded() override { heard.push_back("SauceAdded"); }
  void OnFruitAdded() override { heard.push_back("FruitAdded"); }
  void OnOrnamentInserted(Ornament ornament) override {
    // The ornament goes into the text as its number, so a wrong argument fails the comparison as
    // well as a missing call.
    heard.push_back("OrnamentInserted " + std::to_string(static_cast<int>(ornament)));
  }
  void OnDelivery() override { heard.push_back("Delivery"); }
  void OnBombTextureAdded(const std::shared_ptr<engine::Texture2D>& texture) override {
    heard.push_back(texture ? "BombTextureAdded" : "BombTextureAdded null");
  }
  // Only the green channel is recorded, which is the one RaiseAll sets apart. std::to_string
  // writes six decimals, so 0.5 reads "0.500000".
  void OnGlitterAdded(engine::Color color) override { heard.push_back("GlitterAdded " + std::to_string(color.g)); }
  void OnShook() override { heard.push_back("Shook"); }
  void OnFreezed() override { heard.push_back("Freezed"); }
  void OnSquashed() override { heard.push_back("Squashed"); }
  void OnMelted() override { heard.push_back("Melted"); }
  void OnRevived() override { heard.push_back("Revived"); }
  void OnReachedEnd() override { heard.push_back("ReachedEnd"); }
};

class GlacetteHookTest : public testsupport::EngineTest {
 protected:
  struct Treat {
    Glacette* glacette;
    RecordingHook* hook;
  };
  // The hook is added last. It looks up the treat and its parts on its own object when it wakes,
  // and on an active object that happens inside AddComponent, so both must already be there.
  static Treat MakeTreat(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    Glacette* g = go->AddComponent<Glacette>();
    go->AddComponent<GlacetteComponents>();
    return {g, go->AddComponent<RecordingHook>()};
  }
  // Raises every event the base binds, and the one it leaves alone, for one treat.
  static void RaiseAll(Glacette* g) {
    // The order of these calls is the order of the expected list below, so a new event has to be
    // added in both places at the same position.
    Glacette::Initialized(g);
    Glacette::JuiceAdded(g);
    Glacette::ToppingAdded(g);
    Glacette::SauceAdded(g);
    Glacette::FruitAdded(g);
    Glacette::OrnamentAdded(g, Ornament::HardCandy);
    Glacette::BombTextureAdded(g, std::make_shared<engine::Texture2D>(1, 1));
    Glacette::GlitterAdded(g, engine::Color(0.0f, 0.5f, 0.0f, 1.0f));
    Glacette::Shook(g);
    Glacette::Delivered(g);
    Glacette::Frozen(g);
    Glacette::Squashed(g);
    Glacette::Melted(g);
    Glacette::Revived(g);
    Glacette::ReachedEnd(g);
    Glacette::Destroyed(g);
  }
};

// No frame runs before the checks, so the references must be in place as soon as the component has
// been added.
TEST_F(GlacetteHookTest, FindsItsTreatAndPartsOnItsOwnObject) {
  Treat a = MakeTreat("A");
  EXPECT_EQ(a.hook->Treat(), a.glacette);
  EXPECT_EQ(a.hook->Parts(), a.glacette->GetComponent<GlacetteComponents>());
}

TEST_F(GlacetteHookTest, EachEventOfItsOwnTreatReachesItsHookOnce) {
  Treat a = MakeTreat("A");
  // The second treat listens to the same static events. Its empty list shows that a hook compares
  // the treat it is handed with its own before reacting.
  Treat b = MakeTreat("B");
  RaiseAll(a.glacette);
  const std::vector<std::string> expected{"Initialized",
                                          "JuiceAdded",
                                          "ToppingAdded",
                                          "SauceAdded",
                                          "FruitAdded",
                                          "OrnamentInserted 4",
                                          "BombTextureAdded",
                                          "GlitterAdded 0.500000",
                                          "Shook",
                                          "Delivery",
                                          "Freezed",
                                          "Squashed",
                                          "Melted",
                                          "Revived",
                                          "ReachedEnd"};
  EXPECT_EQ(a.hook->heard, expected);  // an exploded treat starts nothing
  EXPECT_TRUE(b.hook->heard.empty());  // another treat of the stack hears none of it
  // An event without a treat must match no hook; b has a treat of its own, so null is not equal to
  // it.
  Glacette::JuiceAdded(nullptr);
  EXPECT_TRUE(b.hook->heard.empty());
}

TEST_F(GlacetteHookTest, ListensOnlyWhileEnabledAndBindsOnceAgain) {
  Treat a = MakeTreat("A");
  a.hook->SetEnabled(false);
  Glacette::JuiceAdded(a.glacette);
  EXPECT_TRUE(a.hook->heard.empty());
  // Switching on, off and on again would bind the listener twice if disabling did not unbind it,
  // and the single event below would then be heard two times.
  a.hook->SetEnabled(true);
  a.hook->SetEnabled(false);
  a.hook->SetEnabled(true);
  Glacette::JuiceAdded(a.glacette);
  EXPECT_EQ(a.hook->heard, std::vector<std::string>{"JuiceAdded"});
  // Deactivating the whole object must unbind the hook just as disabling the component does, so
  // the list keeps its one entry.
  a.glacette->gameObject().SetActive(false);
  Glacette::Shook(a.glacette);
  EXPECT_EQ(a.hook->heard.size(), 1u);
}

}  // namespace
