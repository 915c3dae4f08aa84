// The topping dispenser, the fruit kitchen and the ornament inserter: what each treat state takes from
// them, once or on every contact; their labels, looks and particle templates; the inserter's twelve
// slots and the hard candy's colour handed to the treat's event.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "entities/stations/StationFixture.h"
#include "game/content/economy/TaskType.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/entities/stations/DecorStations.h"
#include "game/prefabs/DecorStationPrefabs.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "support/MathAsserts.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;
using testsupport::ExpectNear;

// Stations are placed from their prefabs and touched by calling OnTriggerEnter directly, so most
// tests need no physics step. What a contact did is then read from the treat's contents, its value
// and the recorded event names. The station and ornament prefabs are registered before each test
// because Place and Instantiate look them up by name.
class DecorStationTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    Main::Prefabs::RegisterDecorStationPrefabs();
    Main::Prefabs::RegisterOrnamentPrefabs();
  }

  // The treat as a station sees it: plain, with a first juice, frozen when asked.
  static void Prepare(Glacette& g, bool frozen) {
    // The order matters: a frozen treat refuses juice, so Freeze has to come last.
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    if (frozen) g.Freeze();
  }

  // Expected gains are read from the game's own table, so a change of balance there does not break
  // these tests.
  static float ActionValue(TaskType task) { return ActionsValueTable::Instance->GetActionValue(task); }

  static Glacette* NewTreat() {
    return engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
  }
  static Glacette* FrozenTreat() {
    Glacette* g = NewTreat();
    Prepare(*g, true);
    return g;
  }
};

// ---- Tables ---------------------------------------------------------------------------------------

struct NameCase {
  // A plain integer rather than a Topping, so that values without a topping of their own, such as
  // -1 and 21, can be listed too.
  int32_t topping;
  const char* name;
};

TEST(ToppingNames, NamedToppingsAndSprinklesForTheRest) {
  const NameCase cases[] = {
      {0, "SPRINKLES"},  {1, "CHOCO CHIPS"},   {2, "NUTS"},       {3, "SPRINKLES"},    {13, "SPRINKLES"},
      {14, "DIAMONDS"},  {15, "RUBIES"},       {16, "EMERALDS"},  {17, "GOLD FLAKES"}, {18, "HARD CANDIES"},
      {19, "SPRINKLES"}, {20, "MARSHMALLOWS"}, {21, "SPRINKLES"}, {-1, "SPRINKLES"},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(ToppingDispenser::GetToppingName(static_cast<Topping>(c.topping)), c.name) << c.topping;
}

// Path names are separate from the labels on the machine: ChocolateChips is "chocolatechips" here
// but "CHOCO CHIPS" on the label.
TEST(ToppingNames, PathNamesAreTheValueNamesInLowerCase) {
  EXPECT_EQ(ToppingPathName(Topping::ChocolateChips), "chocolatechips");
  EXPECT_EQ(ToppingPathName(Topping::GoldFlakes), "goldflakes");
  EXPECT_EQ(ToppingPathName(static_cast<Topping>(21)), "");
}

// ---- Topping dispenser ----------------------------------------------------------------------------

TEST_F(DecorStationTest, EveryToppingUnpacksWithItsParticles) {
  // The loop covers the whole key range, so a topping added without its particle templates fails
  // here.
  for (int32_t t = 0; t < ContentKeyCount<Topping>; ++t) {
    auto* d = Place<ToppingDispenser>("topping-dispenser", {t});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->topping, t);
    EXPECT_EQ(d->textMesh->text(), ToppingDispenser::GetToppingName(static_cast<Topping>(t)));
    EXPECT_EQ(d->chuteParticlesAnchor->childCount(), 1) << t;
  }
}

TEST_F(DecorStationTest, PipeHeadsKeepAStillPictureOfTheirParticles) {
  for (const char* name : {"topping-dispenser", "topping-dispenser-flipped"}) {
    auto* d = Place<ToppingDispenser>(name, {static_cast<int32_t>(Topping::ChocolateChips)});
    // At least two heads are needed because the swing is spread over the number of heads minus
    // one, which would be zero for a single head.
    ASSERT_GE(d->particlesRotators.size(), 2u) << name;
    for (engine::Transform* head : d->particlesRotators) {
      ASSERT_EQ(head->childCount(), 1) << "the pipe particles";
      engine::GameObject& go = head->gameObject();
      // Passing true includes inactive children, so a particle system that was merely switched off
      // would still be found and fail the test.
      EXPECT_EQ(go.GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
      EXPECT_EQ(go.GetComponentInChildren<engine::ParticleSystemRenderer>(true), nullptr);
      auto* filter = go.GetComponentInChildren<engine::MeshFilter>(true);
      ASSERT_NE(filter, nullptr);
      ASSERT_NE(filter->sharedMesh(), nullptr);
      EXPECT_GT(filter->sharedMesh()->vertexCount(), 0);
      ExpectNear(filter->transform().localPosition(), d->pipeParticlesOffset);
    }
  }
}

TEST_F(DecorStationTest, AToppingWithoutTemplatesIsRefused) {
  auto* d = Place<ToppingDispenser>("topping-dispenser");
  // An id without templates and an empty parameter list both make unpacking return false, and
  // neither leaves a child under the chute anchor.
  EXPECT_FALSE(d->UnpackFlexData({21}));
  EXPECT_FALSE(d->UnpackFlexData({}));
  EXPECT_EQ(d->chuteParticlesAnchor->childCount(), 0);
}

TEST_F(DecorStationTest, PipeHeadsSwingOverOnePeriodSpreadEvenly) {
  auto* d = Place<ToppingDispenser>("topping-dispenser", {0});
  engine::Engine::RunFrames(3);
  // Called by hand so that the angles belong to exactly the time read below.
  d->Update();
  const float period = 4.712389f / d->tubeParticlesSpeed;
  const float now = engine::Time::time();
  const size_t n = d->particlesRotators.size();
  for (size_t i = 0; i < n; ++i) {
    // Head i runs ahead by i / (n - 1) of a period. With three heads the shifts are 0, a half and
    // a whole period, so the first and last heads show the same angle.
    const float m = now + period * static_cast<float>(i) / static_cast<float>(n - 1);
    // Subtracting the whole periods leaves the phase as a fraction from 0 up to 1. A phase of 0.5
    // gives an expected angle of 270 - 35 = 235 degrees.
    const float t = (m - period * std::floor(m / period)) / period;
    const float z = d->particlesRotators[i]->localEulerAngles().z;
    // Euler angles come back in 0..360: -90 - 70 t is 270 - 70 t.
    EXPECT_NEAR(z, 270.0f - 70.0f * t, 0.05f) << i;
  }
}

// One treat state and what is expected after a contact with a nuts dispenser. The number of
// expected events is also the number of times the topping's value must be added.
struct ToppingCase {
  const char* name;
  bool frozen;
  std::vector<Topping> before;  // toppings the treat already has
  std::vector<Topping> after;
  std::vector<std::string> events;
};

// The cases cover the three reasons for a refusal: the treat is still soft, it already has this
// topping, or it holds four toppings and has no room for a fifth.
TEST_F(DecorStationTest, ToppingsFollowTheTreatsRule) {
  const ToppingCase cases[] = {
      {"Frozen", true, {}, {Topping::Nuts}, {"ToppingAdded"}},
      {"Soft", false, {}, {}, {}},
      {"AlreadyHasIt", true, {Topping::Nuts}, {Topping::Nuts}, {}},
      {"Full",
       true,
       {Topping::Sprinkles, Topping::Rubies, Topping::Diamonds, Topping::Emeralds},
       {Topping::Sprinkles, Topping::Rubies, Topping::Diamonds, Topping::Emeralds},
       {}},
  };
  for (const ToppingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new treat for each case keeps toppings and value from carrying over.
    treat = NewTreat();
    Prepare(*treat, c.frozen);
    for (Topping t : c.before) treat->AddTopping(t);
    // Cleared after the preparation, since the toppings given beforehand raise events of their
    // own.
    events.clear();
    const float value = treat->Value();
    auto* d = Place<ToppingDispenser>("topping-dispenser", {static_cast<int32_t>(Topping::Nuts)});
    d->OnTriggerEnter(TreatCollider());
    // A collider on the stack layer that carries no treat must change nothing, so the expectations
    // below still count a single contact.
    d->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
    EXPECT_EQ(treat->Toppings(), c.after);
    EXPECT_EQ(events, c.events);
    EXPECT_FLOAT_EQ(treat->Value(), value + ActionValue(TaskType::ToppingAdded) * static_cast<float>(c.events.size()));
  }
}

// The soft treat is refused on the first contact. If the dispenser remembered treats it had met,
// the same treat would get nothing once frozen.
TEST_F(DecorStationTest, AToppingDispenserKeepsNoRecord) {
  Prepare(*treat, false);
  auto* d = Place<ToppingDispenser>("topping-dispenser", {static_cast<int32_t>(Topping::Marshmallows)});
  d->OnTriggerEnter(TreatCollider());
  treat->Freeze();
  events.clear();
  d->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(treat->Toppings(), std::vector<Topping>{Topping::Marshmallows});
  EXPECT_EQ(events, std::vector<std::string>{"ToppingAdded"});
}

// ---- Fruit kitchen --------------------------------------------------------------------------------

struct FruitCase {
  const char* name;
  GlacetteType type;
  bool frozen;
  std::vector<std::string> events;
};

// Only the soft plain treat accepts fruit, and its second contact adds nothing. The frozen treat
// and the cone refuse both times.
TEST_F(DecorStationTest, AFruitKitchenOffersEachTreatItsFruitOnce) {
  const FruitCase cases[] = {
      {"SoftPlain", GlacetteType::Glacette, false, {"FruitAdded"}},
      {"FrozenPlain", GlacetteType::Glacette, true, {}},
      {"Cone", GlacetteType::IceCreamConeRank1, false, {}},
  };
  for (const FruitCase& c : cases) {
    SCOPED_TRACE(c.name);
    treat = NewTreat();
    treat->Initialize(c.type);
    // Prepare initialises the plain treat again and adds its juice, while the cone keeps only the
    // initialisation above.
    if (c.type == GlacetteType::Glacette) Prepare(*treat, c.frozen);
    events.clear();
    const float value = treat->Value();
    auto* k = Place<FruitsKitchen>("fruits-kitchen", {static_cast<int32_t>(Fruit::Kiwi)});
    k->OnTriggerEnter(TreatCollider());
    k->OnTriggerEnter(TreatCollider());
    EXPECT_EQ(events, c.events);
    // The expected fruits follow from the expected events: one event means exactly one kiwi, none
    // means an empty list.
    EXPECT_EQ(treat->Fruits(), c.events.empty() ? std::vector<Fruit>{} : std::vector<Fruit>{Fruit::Kiwi});
    EXPECT_FLOAT_EQ(treat->Value(), value + ActionValue(TaskType::FruitsAdded) * static_cast<float>(c.events.size()));
  }
}

TEST_F(DecorStationTest, AFruitKitchenShowsItsFruit) {
  const struct {
    Fruit fruit;
    const char* label;
    // A pointer to the member holding this fruit's display object, which lets one loop check all
    // four displays on any kitchen.
    engine::GameObject* FruitsKitchen::*look;
  } cases[] = {{Fruit::Strawberry, "Strawberry", &FruitsKitchen::strawberries},
               {Fruit::BerriesMix, "Berries Mix", &FruitsKitchen::berries},
               {Fruit::Pineapple, "Pineapple", &FruitsKitchen::pineapples},
               {Fruit::Kiwi, "Kiwi", &FruitsKitchen::kiwis}};
  for (const char* name : {"fruits-kitchen", "fruits-kitchen-flipped"})
    for (const auto& c : cases) {
      auto* k = Place<FruitsKitchen>(name, {static_cast<int32_t>(c.fruit)});
      EXPECT_EQ(k->textMesh->text(), FruitsKitchen::GetFruitName(c.fruit));
      EXPECT_EQ(FruitsKitchen::GetFruitName(c.fruit), c.label);
      // Each kitchen is checked against all four displays, so the chosen fruit must be visible and
      // the other three hidden.
      for (const auto& other : cases)
        EXPECT_EQ((k->*other.look)->activeSelf(), other.look == c.look) << name << " " << c.label;
    }
}

TEST_F(DecorStationTest, TheKnifeChopsBetweenSixtyAndEightyDegrees) {
  auto* k = Place<FruitsKitchen>("fruits-kitchen", {0});
  // Outside its time range the curve holds its end values: -1 gives the first key's value and 2
  // gives the last key's.
  EXPECT_FLOAT_EQ(k->EvaluateKnife(-1.0f), k->knifeAnimation.front().y);
  EXPECT_FLOAT_EQ(k->EvaluateKnife(2.0f), k->knifeAnimation.back().y);
  for (int i = 0; i < 20; ++i) {
    engine::Engine::RunFrames(1);
    // The small tolerance in the checks below absorbs rounding when the rotation is read back as
    // Euler angles.
    const float z = k->knifeRotator->localEulerAngles().z;
    EXPECT_GE(z, 60.0f - 0.01f);
    EXPECT_LE(z, 80.0f + 0.01f);
    EXPECT_LE(std::abs(k->horizontalDisplacer->localPosition().x), k->horizontalMovementAmplitude + 1e-5f);
  }
}

// ---- Ornament inserter ----------------------------------------------------------------------------

TEST_F(DecorStationTest, AnInserterFillsAtLeastTwelveSlotsAndItsShowcase) {
  for (const char* name : {"ornament-inserter", "ornament-inserter-flipped"}) {
    auto* o = Place<OrnamentInserter>(name, {static_cast<int32_t>(Ornament::Cookie)});
    // A prefab may have more slots than the number of ornaments handed out, but not fewer, and
    // every slot it has must be filled.
    ASSERT_GE(o->ornamentsContainers.size(), static_cast<size_t>(OrnamentInserter::MaxOrnaments)) << name;
    for (engine::Transform* slot : o->ornamentsContainers) EXPECT_EQ(slot->childCount(), 1);
    EXPECT_EQ(o->showcaseContainer->childCount(), 1);
  }
  EXPECT_FALSE(Place<OrnamentInserter>("ornament-inserter")->UnpackFlexData({6}));
}

TEST_F(DecorStationTest, OnlyAFrozenTreatIsServedAndThenOnce) {
  Prepare(*treat, false);
  auto* o = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::Cherry)});
  // Kept from before the first contact, so the test can later tell that this very ornament was
  // hidden.
  engine::GameObject* first = &o->ornamentsContainers[0]->GetChild(0)->gameObject();
  o->OnTriggerEnter(TreatCollider());
  EXPECT_FALSE(treat->HasOrnament());
  // A refused treat must not use up an ornament, or the inserter would run out before serving its
  // twelve.
  EXPECT_EQ(o->distributedOrnamentsCount, 0);

  // Frozen, it is served when it passes again.
  treat->Freeze();
  events.clear();
  const float value = treat->Value();
  o->OnTriggerEnter(TreatCollider());
  o->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(events, std::vector<std::string>{"OrnamentAdded"});
  EXPECT_EQ(treat->Ornament(), Ornament::Cherry);
  EXPECT_FLOAT_EQ(treat->Value(), value + ActionValue(TaskType::OrnamentAdded));
  EXPECT_EQ(o->distributedOrnamentsCount, 1);
  EXPECT_FALSE(first->activeSelf());
  // The second contact with the same treat must leave the next slot untouched, which shows that
  // one treat costs one ornament.
  EXPECT_TRUE(o->ornamentsContainers[1]->GetChild(0)->gameObject().activeSelf());
}

TEST_F(DecorStationTest, TheThirteenthFrozenTreatGetsNoOrnament) {
  auto* o = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::Cookie)});
  for (int i = 0; i < OrnamentInserter::MaxOrnaments; ++i) {
    // Each turn needs its own frozen treat, since a treat that already has an ornament is not
    // served again.
    Glacette* g = FrozenTreat();
    o->OnTriggerEnter(*g->GetComponent<engine::Collider>());
    EXPECT_TRUE(g->HasOrnament()) << i;
  }
  Glacette* late = FrozenTreat();
  o->OnTriggerEnter(*late->GetComponent<engine::Collider>());
  EXPECT_FALSE(late->HasOrnament());
  // The count stops at the maximum, so the late treat neither gets an ornament nor moves the count
  // to thirteen.
  EXPECT_EQ(o->distributedOrnamentsCount, OrnamentInserter::MaxOrnaments);

  // The carousel turns one step per ornament, the other way round when flipped.
  for (int i = 0; i < 120; ++i) engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(o->a, 30.0f * OrnamentInserter::MaxOrnaments);
  // Away from the crowd of treats, which would touch it as frames run.
  auto* flipped = Place<OrnamentInserter>("ornament-inserter-flipped", {0});
  flipped->transform().SetPosition({50.0f, 0.0f, 0.0f});
  Prepare(*treat, true);
  flipped->OnTriggerEnter(TreatCollider());
  for (int i = 0; i < 30; ++i) engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(flipped->a, -30.0f);
}

TEST_F(DecorStationTest, TheHardCandyColourIsThatOfTheEmptiedSlot) {
  auto* o = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::HardCandy)});
  engine::Color heard;
  // The colour is read inside the handler, so the inserter must have stored it before the treat
  // raises its event. Storing it afterwards would hand listeners the previous candy's colour.
  Glacette::OrnamentAdded.Add(
      this, [&heard](Glacette*, Ornament) { heard = OrnamentInserter::LastHardCandyInsertedColor(); });
  for (int i = 0; i < 4; ++i) {
    // Slots are emptied in order from index 0, so treat i receives the candy of slot i.
    auto* candy = o->ornamentsContainers[static_cast<size_t>(i)]->GetChild(0)->gameObject().GetComponent<HardCandy>();
    ASSERT_NE(candy, nullptr);
    // Read before the contact, while the candy is still in its slot.
    const engine::Color expected = candy->Color();
    Glacette* g = FrozenTreat();
    o->OnTriggerEnter(*g->GetComponent<engine::Collider>());
    EXPECT_EQ(heard, expected) << i;
  }
  // The event is static and the handler refers to a local variable, so it has to be removed before
  // the test returns.
  Glacette::OrnamentAdded.Remove(this);
  // The showcase keeps the list's first colour.
  auto* shown = o->showcaseContainer->GetChild(0)->gameObject().GetComponent<HardCandy>();
  EXPECT_EQ(shown->Color(), shown->colors.front());
}

TEST_F(DecorStationTest, AHardCandyDrawsItsColourFromItsList) {
  auto* candy = engine::Instantiate("Prefabs/Core/Ornaments/hard-candy")->GetComponent<HardCandy>();
  ASSERT_NE(candy, nullptr);
  ASSERT_GE(candy->colors.size(), 2u);
  EXPECT_EQ(candy->Color(), candy->colors.front());
  for (int i = 0; i < 20; ++i) {
    // Only membership of the list is checked after each draw, because a random draw may repeat the
    // colour before it.
    candy->RandomizeColor();
    EXPECT_NE(std::find(candy->colors.begin(), candy->colors.end(), candy->Color()), candy->colors.end());
  }
}

}  // namespace
}  // namespace stationtest
