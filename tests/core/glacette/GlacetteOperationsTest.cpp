// Growth operations of a treat: each guard refuses without a trace, each success changes the treat,
// adds its task's value and raises exactly its one event.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/glacette/GlacetteFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/GlacetteComponents.h"

namespace glacettetest {
namespace {

using Main::CoreModule::FrozenYogurt;
using Main::CoreModule::Fruit;
using Main::CoreModule::GlacetteType;
using Main::CoreModule::Ornament;
using Main::CoreModule::Player;
using Main::CoreModule::Sauce;
using Main::CoreModule::Topping;

// Every field an operation may touch, in one comparable line.
std::string Snapshot(const Glacette& g) {
  // Lists enter by their length only, so a swapped entry of equal count does not show here;
  // OperationsRecordWhatTheyAdded checks the contents.
  std::ostringstream out;
  out << "type=" << static_cast<int>(g.Type()) << " value=" << g.Value() << " frozen=" << g.IsFrozen()
      << " sauce=" << g.HasSauce() << " ornament=" << g.HasOrnament() << " shook=" << g.IsShook()
      << " fruits=" << g.HasFruits() << " pre=" << g.HasPreSauceGlitter() << " post=" << g.HasPostSauceGlitter()
      << " bomb=" << g.HasTextureBomb() << " delivered=" << g.IsDelivered() << " end=" << g.HasReachedEnd()
      << " juices=" << g.Juices().size() << " sauces=" << g.Sauces().size() << " toppings=" << g.Toppings().size()
      << " fruitList=" << g.Fruits().size();
  return out.str();
}

using Step = std::function<void(Glacette&)>;

// Preparations build on one another: Plain, then a juice, then freezing, then a sauce. The order
// follows the guards, since freezing is refused without a juice and sauce is refused on an
// unfrozen plain treat. The lambdas look the earlier steps up when they run.
const Step Plain = [](Glacette& g) { g.Initialize(GlacetteType::Glacette); };
const Step Juiced = [](Glacette& g) { Plain(g), g.AddJuice(3); };
const Step FrozenPlain = [](Glacette& g) { Juiced(g), g.Freeze(); };
const Step Sauced = [](Glacette& g) { FrozenPlain(g), g.AddSauce(Sauce::Caramel); };
// Cones and yogurt start frozen, so they need neither juice nor Freeze before a sauce or topping.
const Step Cone1 = [](Glacette& g) { g.Initialize(GlacetteType::IceCreamConeRank1); };
const Step Yogurt = [](Glacette& g) { g.InitializeAsFrozenYogurt(FrozenYogurt::Mangoes); };
// Ignores the treat and changes the shared player state; the fixture's TearDown undoes it.
const Step Crossing = [](Glacette&) { Player::StateUpdated(PlayerState::CrossingFinishLine); };
// The treat is its own target, which saves creating another object; IsDelivered holds as soon as
// the call returns, so no frame is needed.
const Step Delivered = [](Glacette& g) { g.Deliver(&g.transform(), false); };
// Copies both steps at once, while the table below is being built. The named steps must therefore
// be defined above the table, or an empty function would be copied and throw when called.
Step Then(Step a, Step b) {
  return [a, b](Glacette& g) { a(g), b(g); };
}

struct OperationCase {
  const char* name;
  Step prepare;
  Step operation;
  // Also selects which half of the test runs: null expects no change at all, a name expects
  // exactly that event.
  const char* event;  // null when refused
  float value;        // the task's value at multiplier 1
};

// The arguments differ from those of the preparations: juice 7 against 3, Gold against Caramel. A
// refused second sauce is thus refused because one is present, not because it is the same one.
const Step Juice = [](Glacette& g) { g.AddJuice(7); };
const Step Freeze = [](Glacette& g) { g.Freeze(); };
const Step AddSauce = [](Glacette& g) { g.AddSauce(Sauce::Gold); };
const Step AddTopping = [](Glacette& g) { g.AddTopping(Topping::Sprinkles); };
const Step AddFruit = [](Glacette& g) { g.AddFruit(Fruit::Kiwi); };
const Step Shake = [](Glacette& g) { g.Shake(); };
const Step Ornate = [](Glacette& g) { g.InsertOrnament(Ornament::Cookie); };
const Step Glitter = [](Glacette& g) { g.AddGlitter(engine::Color(1, 0, 1, 1)); };
// Makes a new texture on each call, so SecondStamp is refused even though its texture is a
// different object.
const Step Stamp = [](Glacette& g) { g.AddBombTexture(std::make_shared<engine::Texture2D>(2, 2)); };

// Four different toppings are the limit. FifthTopping then tries Rubies, which is none of these,
// so the count must refuse it and not the rule against repeats.
Step FourToppings() {
  return [](Glacette& g) {
    FrozenPlain(g);
    for (Topping t : {Topping::Sprinkles, Topping::ChocolateChips, Topping::Marshmallows, Topping::Nuts})
      g.AddTopping(t);
  };
}

// Crossing the finish line blocks juice, freezing, sauce, topping, fruit and stamp, but not
// shaking, ornament or glitter. Delivery blocks juice, freezing, sauce and topping, and lets the
// rest through. Glitter is accepted once before the sauce and once after it: on a frozen treat the
// first glitter adds 3, a second is refused, and after a sauce one more adds 3 again.
const OperationCase Cases[] = {
    {"JuiceOnPlain", Plain, Juice, "JuiceAdded", 1},
    {"JuiceRepeats", Juiced, Juice, "JuiceAdded", 1},
    {"JuiceOnFrozen", FrozenPlain, Juice, nullptr, 0},
    {"JuiceOnCone", Cone1, Juice, nullptr, 0},
    {"JuiceWhileCrossing", Then(Plain, Crossing), Juice, nullptr, 0},
    {"JuiceWhenDelivered", Then(Plain, Delivered), Juice, nullptr, 0},

    {"FreezeJuiced", Juiced, Freeze, "Frozen", 2},
    {"FreezeWithoutJuice", Plain, Freeze, nullptr, 0},
    {"FreezeTwice", FrozenPlain, Freeze, nullptr, 0},
    {"FreezeYogurt", Yogurt, Freeze, nullptr, 0},
    {"FreezeWhileCrossing", Then(Juiced, Crossing), Freeze, nullptr, 0},
    {"FreezeWhenDelivered", Then(Juiced, Delivered), Freeze, nullptr, 0},

    {"SauceOnFrozen", FrozenPlain, AddSauce, "SauceAdded", 3},
    {"SauceOnCone", Cone1, AddSauce, "SauceAdded", 3},
    {"SauceOnUnfrozen", Juiced, AddSauce, nullptr, 0},
    {"SecondSauce", Sauced, AddSauce, nullptr, 0},
    {"SauceWhileCrossing", Then(FrozenPlain, Crossing), AddSauce, nullptr, 0},
    {"SauceWhenDelivered", Then(FrozenPlain, Delivered), AddSauce, nullptr, 0},

    {"ToppingOnFrozen", FrozenPlain, AddTopping, "ToppingAdded", 3},
    {"ToppingOnYogurt", Yogurt, AddTopping, "ToppingAdded", 3},
    {"SameToppingTwice", Then(FrozenPlain, AddTopping), AddTopping, nullptr, 0},
    {"FifthTopping", FourToppings(), [](Glacette& g) { g.AddTopping(Topping::Rubies); }, nullptr, 0},
    {"ToppingOnUnfrozen", Juiced, AddTopping, nullptr, 0},
    {"ToppingWhileCrossing", Then(FrozenPlain, Crossing), AddTopping, nullptr, 0},
    {"ToppingWhenDelivered", Then(FrozenPlain, Delivered), AddTopping, nullptr, 0},

    {"FruitOnPlain", Juiced, AddFruit, "FruitAdded", 3},
    {"FruitWhenDelivered", Then(Plain, Delivered), AddFruit, "FruitAdded", 3},
    {"FruitOnFrozen", FrozenPlain, AddFruit, nullptr, 0},
    {"FruitOnCone", Cone1, AddFruit, nullptr, 0},
    {"SecondFruit", Then(Plain, AddFruit), [](Glacette& g) { g.AddFruit(Fruit::Pineapple); }, nullptr, 0},
    {"FruitWhileCrossing", Then(Plain, Crossing), AddFruit, nullptr, 0},

    {"ShakePlain", Juiced, Shake, "Shook", 3},
    {"ShakeWhileCrossing", Then(Plain, Crossing), Shake, "Shook", 3},
    {"ShakeWhenDelivered", Then(Plain, Delivered), Shake, "Shook", 3},
    {"ShakeFrozen", FrozenPlain, Shake, nullptr, 0},
    {"ShakeCone", Cone1, Shake, nullptr, 0},
    {"ShakeTwice", Then(Plain, Shake), Shake, nullptr, 0},

    {"OrnamentOnFrozen", FrozenPlain, Ornate, "OrnamentAdded", 3},
    {"OrnamentWhileCrossing", Then(FrozenPlain, Crossing), Ornate, "OrnamentAdded", 3},
    {"OrnamentWhenDelivered", Then(FrozenPlain, Delivered), Ornate, "OrnamentAdded", 3},
    {"OrnamentOnUnfrozen", Juiced, Ornate, nullptr, 0},
    {"SecondOrnament", Then(FrozenPlain, Ornate), Ornate, nullptr, 0},

    {"GlitterBeforeSauce", FrozenPlain, Glitter, "GlitterAdded", 3},
    {"SecondGlitterBeforeSauce", Then(FrozenPlain, Glitter), Glitter, nullptr, 0},
    {"GlitterAfterSauce", Then(Then(FrozenPlain, Glitter), AddSauce), Glitter, "GlitterAdded", 3},
    {"GlitterOnlyAfterSauce", Sauced, Glitter, "GlitterAdded", 3},
    {"ThirdGlitter", Then(Then(Sauced, Glitter), Glitter), Glitter, nullptr, 0},
    {"GlitterWhileCrossing", Then(FrozenPlain, Crossing), Glitter, "GlitterAdded", 3},
    {"GlitterWhenDelivered", Then(FrozenPlain, Delivered), Glitter, "GlitterAdded", 3},
    {"GlitterOnUnfrozen", Juiced, Glitter, nullptr, 0},

    {"StampPlain", Plain, Stamp, "BombTextureAdded", 3},
    {"StampWhenDelivered", Then(Plain, Delivered), Stamp, "BombTextureAdded", 3},
    {"SecondStamp", Then(Plain, Stamp), Stamp, nullptr, 0},
    {"StampWhileCrossing", Then(Plain, Crossing), Stamp, nullptr, 0},
};

// Mixing in the parameter interface lets the table run on the same fixture that the plain tests
// use.
class GlacetteOperationTest : public GlacetteTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(GlacetteOperationTest, AppliesWholeOrNotAtAll) {
  const OperationCase& c = GetParam();
  c.prepare(*treat);
  const std::string before = Snapshot(*treat);
  // Taken after the preparation, so only the operation counts. In FreezeJuiced the juice's 1 is
  // already included and the difference is the 2 for freezing.
  const float valueBefore = treat->Value();
  // Preparations raise events of their own, such as Initialized and JuiceAdded, which would
  // otherwise fail both branches.
  events.clear();

  c.operation(*treat);

  if (!c.event) {
    EXPECT_EQ(Snapshot(*treat), before);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(events.empty()) << events.front();
    return;
  }
  EXPECT_NE(Snapshot(*treat), before);
  EXPECT_FLOAT_EQ(treat->Value() - valueBefore, c.value);
  // Comparing the whole log also catches a second event or the same one raised twice.
  EXPECT_EQ(events, std::vector<std::string>{c.event});
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Guards, GlacetteOperationTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlacetteTest, TreatFindsItsPartsBesideIt) {
  EXPECT_EQ(treat->GlacetteComponents(), treat->GetComponent<Main::CoreModule::GlacetteComponents>());
  // Two null pointers would satisfy the comparison above, so presence is checked separately.
  EXPECT_NE(treat->GlacetteComponents(), nullptr);
}

TEST_F(GlacetteTest, StartAddsTheMoldValueOnce) {
  // The fixture has already run the first frame, so the value is there before this test runs any;
  // the three further frames must add nothing.
  EXPECT_FLOAT_EQ(treat->Value(), 1.0f);
  engine::Engine::RunFrames(3);
  EXPECT_FLOAT_EQ(treat->Value(), 1.0f);
}

TEST_F(GlacetteTest, OperationsRecordWhatTheyAdded) {
  FrozenPlain(*treat);
  treat->AddSauce(Sauce::PinkGold);
  treat->AddTopping(Topping::Diamonds);
  treat->InsertOrnament(Ornament::HardCandy);
  // The 3 comes from the juice step inside FrozenPlain, not from a call in this test.
  EXPECT_EQ(treat->Juices(), std::vector<int32_t>{3});
  EXPECT_EQ(treat->Sauces(), std::vector<Sauce>{Sauce::PinkGold});
  EXPECT_EQ(treat->Toppings(), std::vector<Topping>{Topping::Diamonds});
  EXPECT_EQ(treat->Ornament(), Ornament::HardCandy);
}

// Listeners of the stamp see the value without it; every other listener sees the value with its change.
TEST_F(GlacetteTest, OnlyTheStampRaisesBeforeAddingItsValue) {
  // Starts at a value the treat does not have, so a listener that is not called shows up. Its
  // address also serves as the listener key, separate from the fixture's own.
  float seen = -1;
  Glacette::BombTextureAdded.Add(&seen, [&](Glacette* g, std::shared_ptr<engine::Texture2D>) { seen = g->Value(); });
  Glacette::JuiceAdded.Add(&seen, [&](Glacette* g) { seen = g->Value(); });
  Plain(*treat);
  const float before = treat->Value();
  Stamp(*treat);
  EXPECT_FLOAT_EQ(seen, before);
  EXPECT_FLOAT_EQ(treat->Value(), before + 3);
  Juice(*treat);
  // With a starting value v, the stamp's listener reads v and the treat ends at v + 3; the juice's
  // listener then reads v + 4, already including its own 1.
  EXPECT_FLOAT_EQ(seen, treat->Value());
  // The events outlive this local variable, so both handlers must go before it does.
  Glacette::BombTextureAdded.Remove(&seen);
  Glacette::JuiceAdded.Remove(&seen);
}

// Holds a step instead of just a type because yogurt has its own initialising method and the flex
// kind is given a colour profile.
struct KindCase {
  const char* name;
  Step initialize;
  GlacetteType type;
  bool frozen;
};

class GlacetteInitializeTest : public GlacetteTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GlacetteInitializeTest, EveryKindButPlainStartsFrozen) {
  GetParam().initialize(*treat);
  EXPECT_EQ(treat->Type(), GetParam().type);
  EXPECT_EQ(treat->IsFrozen(), GetParam().frozen);
  // Kinds that start frozen get there without a Frozen event; Initialized is the only one raised.
  EXPECT_EQ(events, std::vector<std::string>{"Initialized"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlacetteInitializeTest,
                         ::testing::Values(KindCase{"Plain", Plain, GlacetteType::Glacette, false},
                                           KindCase{"Cone1", Cone1, GlacetteType::IceCreamConeRank1, true},
                                           KindCase{"Cone2",
                                                    [](Glacette& g) { g.Initialize(GlacetteType::IceCreamConeRank2); },
                                                    GlacetteType::IceCreamConeRank2, true},
                                           KindCase{"Flex",
                                                    [](Glacette& g) {
                                                      // Static, so the pointer handed over stays valid
                                                      // after this step returns.
                                                      static const Main::CoreModule::ColorProfile profile;
                                                      g.Initialize(GlacetteType::FlexIceCream, &profile);
                                                    },
                                                    GlacetteType::FlexIceCream, true},
                                           KindCase{"Sundae", [](Glacette& g) { g.Initialize(GlacetteType::Sundae); },
                                                    GlacetteType::Sundae, true},
                                           KindCase{"Yogurt", Yogurt, GlacetteType::FrozenYogurt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlacetteTest, ReinitialisingAsPlainKeepsTheTreatFrozen) {
  FrozenPlain(*treat);
  // Initialising as plain does not clear the frozen state. A new treat reads unfrozen afterwards
  // only because it was so before.
  treat->Initialize(GlacetteType::Glacette);
  EXPECT_TRUE(treat->IsFrozen());
}

TEST_F(GlacetteTest, FinishRaisesReachedEndOnce) {
  treat->Finish();
  // The second call must be silent, so listeners can count on hearing of the end once.
  treat->Finish();
  EXPECT_TRUE(treat->HasReachedEnd());
  EXPECT_EQ(events, std::vector<std::string>{"ReachedEnd"});
}

TEST_F(GlacetteTest, GrowthLevelScalesFromTheWakeScale) {
  treat->SetGrowthLevel(2);
  // Each level adds 0.12 to the original scale: 1 + 2 × 0.12 = 1.24. Level 0 gives 1 again, which
  // shows that levels do not build on the current scale.
  EXPECT_FLOAT_EQ(treat->transform().localScale().x, 1.24f);
  treat->SetGrowthLevel(0);
  EXPECT_FLOAT_EQ(treat->transform().localScale().y, 1.0f);
}

// The punch widens the treat first and settles back on the base scale.
TEST_F(GlacetteTest, PunchScaleReturnsToBaseScale) {
  // Puts the base at 1.12, so that settling on the base can be told apart from falling back to 1.
  treat->SetGrowthLevel(1);
  Plain(*treat);
  AddFruit(*treat);
  engine::Engine::RunFrames(3);
  EXPECT_GT(treat->transform().localScale().x, 1.12f);
  // Three frames in, the punch is still under way; after 18 in total it must be over, with no
  // remainder left in the scale.
  engine::Engine::RunFrames(15);
  EXPECT_FLOAT_EQ(treat->transform().localScale().x, 1.12f);
  EXPECT_FLOAT_EQ(treat->transform().localScale().z, 1.12f);
}

TEST_F(GlacetteTest, DeliveryLandsOnTheTargetAndMayHideTheContent) {
  engine::GameObject* target = engine::GameObject::Create("Step");
  target->transform().SetPosition({1.0f, 0.5f, 20.0f});
  treat->Deliver(&target->transform(), true);
  EXPECT_TRUE(treat->IsDelivered());
  // The flag and the event come at once, before any frame has moved the treat; only the landing
  // and the hidden content are checked after the frames.
  EXPECT_EQ(events, std::vector<std::string>{"Delivered"});
  engine::Engine::RunFrames(20);
  EXPECT_FLOAT_EQ(treat->transform().position().z, 20.0f);
  EXPECT_FALSE(treat->GlacetteComponents()->GlobalContentTransform()->gameObject().activeSelf());
}

TEST_F(GlacetteTest, DeliveredTreatFollowsAMovingTarget) {
  engine::GameObject* target = engine::GameObject::Create("Step");
  treat->Deliver(&target->transform(), false);
  // Lets the landing finish first, so the single frame after the move tests the following and not
  // the flight.
  engine::Engine::RunFrames(20);
  target->transform().SetPosition({0.0f, 0.0f, 5.0f});
  engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(treat->transform().position().z, 5.0f);
  // No expectation comes after this; the test passes if the frames run through with the target
  // gone.
  engine::Object::Destroy(target);
  engine::Engine::RunFrames(2);  // a lost target ends the follow quietly
}

// The kinds start inactive and only active parts count, so the treat must be initialised before it
// is measured.
TEST_F(GlacetteTest, HeightCountsFromTheGroundToTheTopOfTheActiveParts) {
  // The plain variant's mold tops out at the content rest height plus half its 1.5 height.
  treat->Initialize(GlacetteType::Glacette);  // shows the plain variant's parts
  EXPECT_NEAR(treat->GetHeight(), 2.06f + 0.75f, 0.02f);
  // Switching off the content leaves nothing to measure, and the height must then be 0, not the
  // earlier 2.81.
  treat->GlacetteComponents()->GlobalContentTransform()->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(treat->GetHeight(), 0.0f);
}

}  // namespace
}  // namespace glacettetest
