// The treat template: the parts its directory points at, the trigger on the treat layer and the
// sticks that stay still until they are let go.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacetteStick.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "support/EngineFixture.h"

namespace {

using Main::CoreModule::Fruit;
using Main::CoreModule::GlacetteComponents;
using Main::CoreModule::GlacetteType;

// Looks at the template as it is built: the treat is never initialised here, so no kind has been
// chosen.
class GlacettePrefabTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Main::Prefabs::RegisterGlacettePrefab();
    root = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use root
    // and parts without checking them.
    ASSERT_NE(root, nullptr);
    parts = root->GetComponent<GlacetteComponents>();
    ASSERT_NE(parts, nullptr);
    engine::Engine::RunFrames(1);
  }

  engine::GameObject* root = nullptr;
  GlacetteComponents* parts = nullptr;
};

TEST_F(GlacettePrefabTest, RootIsATaggedTriggerOnTheTreatLayer) {
  EXPECT_EQ(root->tag(), "Glacette");
  EXPECT_EQ(root->layer(), Main::CoreModule::PhysicsLayers::Stack);
  auto* collider = root->GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger());
  EXPECT_TRUE(collider->enabled());
  auto* body = root->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // A kinematic body is not moved by forces or gravity, so its position is left to code.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(collider->attachedRigidbody(), body);
}

TEST_F(GlacettePrefabTest, ContentRestsAboveTheRootWithoutRotation) {
  engine::Transform* content = parts->GlobalContentTransform();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->parent(), &root->transform());
  EXPECT_FLOAT_EQ(content->localPosition().x, 0.0f);
  // GetHeight is tested against this same rest height, 2.06 plus half the mold, so a change here
  // must be carried over to that test.
  EXPECT_FLOAT_EQ(content->localPosition().y, 2.06f);
  EXPECT_FLOAT_EQ(content->localPosition().z, 0.0f);
  // In a unit quaternion w = 1 leaves x, y and z at 0, so this one component rules out any
  // rotation.
  EXPECT_FLOAT_EQ(content->localRotation().w, 1.0f);
  EXPECT_EQ(root->transform().Find("Content"), content);
}

struct KindCase {
  GlacetteType type;
  // Used both to find the kind from the root and to name the test.
  const char* path;
};

class GlacettePrefabKindTest : public GlacettePrefabTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GlacettePrefabKindTest, EachKindHasItsRootRenderersAndFilters) {
  const auto [type, path] = GetParam();
  engine::GameObject* kindRoot = parts->GetGlacetteRootObject(type);
  ASSERT_NE(kindRoot, nullptr);
  EXPECT_EQ(root->transform().Find(path), &kindRoot->transform());
  // The four getters return different pointer types; the casts give the list one common type to
  // loop over.
  for (engine::Component* c : {static_cast<engine::Component*>(parts->GetGlacetteSupportMeshRenderer(type)),
                               static_cast<engine::Component*>(parts->GetGlacetteSupportMeshFilter(type)),
                               static_cast<engine::Component*>(parts->GetGlacetteMeshRenderer(type)),
                               static_cast<engine::Component*>(parts->GetGlacetteMeshFilter(type))}) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform().parent(), &kindRoot->transform());
  }
  // Renderer and filter must sit on the same object, or the renderer would draw a mesh other than
  // the one the filter getter hands out.
  EXPECT_EQ(parts->GetGlacetteMeshRenderer(type)->gameObject().GetComponent<engine::MeshFilter>(),
            parts->GetGlacetteMeshFilter(type));
  // No kind shows before the treat is initialised.
  EXPECT_FALSE(kindRoot->activeSelf());
}

// The test name is the path without its first eight characters, the length of "Content/", so
// "Content/Sundae" becomes "Sundae". The slash could not stay, as test names do not allow it.
INSTANTIATE_TEST_SUITE_P(Kinds, GlacettePrefabKindTest,
                         ::testing::Values(KindCase{GlacetteType::Glacette, "Content/Glacette"},
                                           KindCase{GlacetteType::IceCreamConeRank1, "Content/IceCreamConeRank1"},
                                           KindCase{GlacetteType::IceCreamConeRank2, "Content/IceCreamConeRank2"},
                                           KindCase{GlacetteType::FlexIceCream, "Content/FlexIceCream"},
                                           KindCase{GlacetteType::FrozenYogurt, "Content/FrozenYogurt"},
                                           KindCase{GlacetteType::Sundae, "Content/Sundae"}),
                         [](const auto& info) { return std::string(info.param.path).substr(8); });

TEST_F(GlacettePrefabTest, CustomKindHasNoVariantOfItsOwn) {
  // The getters answer an unsupported kind with null, so callers that may pass the custom kind
  // have to check.
  EXPECT_EQ(parts->GetGlacetteRootObject(GlacetteType::CustomGlacette), nullptr);
  EXPECT_EQ(parts->GetGlacetteMeshRenderer(GlacetteType::CustomGlacette), nullptr);
}

TEST_F(GlacettePrefabTest, FruitObjectsFollowTheFruitOrderInTheirContainer) {
  const std::pair<Fruit, const char*> fruits[] = {{Fruit::Strawberry, "Strawberry"},
                                                  {Fruit::BerriesMix, "BerriesMix"},
                                                  {Fruit::Pineapple, "Pineapple"},
                                                  {Fruit::Kiwi, "Kiwi"}};
  for (const auto& [fruit, name] : fruits) {
    // The getter is asked by enum value and the answer compared by name, so two fruits listed in
    // the wrong order fail here.
    engine::GameObject* object = parts->GetFruitObject(fruit);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name(), name);
    EXPECT_EQ(object->transform().parent(), parts->FruitsContainer());
    EXPECT_FALSE(object->activeSelf()) << name;
  }
}

TEST_F(GlacettePrefabTest, PlainVariantNamesItsMoldAndJuice) {
  engine::Transform* plain = &parts->GetGlacetteRootObject(GlacetteType::Glacette)->transform();
  EXPECT_EQ(parts->MoldMeshRenderer()->transform().parent(), plain);
  EXPECT_EQ(parts->JuiceMeshRenderer()->transform().parent(), plain);
  EXPECT_EQ(parts->MoldMeshFilter()->transform().parent(), plain);
  EXPECT_EQ(parts->JuiceMeshFilter()->transform().parent(), plain);
  // The plain kind's support is its mold: both getters must reach the same component, so a change
  // through one is seen through the other. The yogurt renderer below has two getters in the same
  // way.
  EXPECT_EQ(parts->GetGlacetteSupportMeshRenderer(GlacetteType::Glacette), parts->MoldMeshRenderer());
  EXPECT_EQ(parts->FrozenYogurtMeshRenderer(), parts->GetGlacetteMeshRenderer(GlacetteType::FrozenYogurt));
  ASSERT_NE(parts->ToppingsContainer(), nullptr);
  ASSERT_NE(parts->OrnamentAnchor(), nullptr);
  // The container hangs under the shared content and not under a kind, so hiding one kind does not
  // hide the toppings.
  EXPECT_EQ(parts->ToppingsContainer()->parent(), parts->GlobalContentTransform());
}

TEST_F(GlacettePrefabTest, SticksRestAsKinematicBodiesWithTheirColliderOff) {
  for (Main::CoreModule::GlacetteStick* stick : {parts->GlacetteStick(), parts->FrozenYogurtStick()}) {
    ASSERT_NE(stick, nullptr);
    auto* body = stick->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    auto* collider = stick->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // With the collider off, a resting stick takes no part in contacts while it is still attached
    // to the treat.
    EXPECT_FALSE(collider->enabled());
  }
  // The loop would also pass if both getters returned one stick, so they are compared here.
  EXPECT_NE(parts->GlacetteStick(), parts->FrozenYogurtStick());
}

// Every renderer, the hidden kind variants and fruit pieces included.
TEST_F(GlacettePrefabTest, MeshRenderersListsInactiveOnesToo) {
  const auto all = root->GetComponentsInChildren<engine::MeshRenderer>(true);
  EXPECT_EQ(parts->MeshRenderers.size(), all.size());
  // Proves that the template does have inactive renderers; without them the equal counts above
  // would say nothing about hidden ones.
  EXPECT_GT(all.size(), root->GetComponentsInChildren<engine::MeshRenderer>(false).size());
  EXPECT_NE(std::find(parts->MeshRenderers.begin(), parts->MeshRenderers.end(),
                      parts->GetGlacetteMeshRenderer(GlacetteType::Sundae)),
            parts->MeshRenderers.end());
}

// The whirl after a shake moves a hand's first child; every part of every hand must turn with it.
TEST_F(GlacettePrefabTest, EveryHandDrawsOnlyUnderItsFirstChild) {
  Main::Prefabs::RegisterHandPrefabs();
  for (const std::string& path : Main::Prefabs::ContentPrefabPaths()) {
    // The list holds other content as well; only paths with a Hands folder are tested.
    if (path.find("/Hands/") == std::string::npos) continue;
    SCOPED_TRACE(path);
    engine::GameObject* hand = engine::Instantiate(path);
    ASSERT_NE(hand, nullptr);
    ASSERT_GT(hand->transform().childCount(), 0);
    const auto all = hand->GetComponentsInChildren<engine::MeshRenderer>(true);
    // These are a subset of all the hand's renderers, so equal counts mean the same set. With
    // three renderers, one of them beside the first child, it would be 2 against 3.
    const auto model = hand->transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    // A hand without renderers would match 0 with 0, so at least one is required.
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(model.size(), all.size());
  }
}

}  // namespace
