/*
 * Checks that entity kinds give back the parameters they were handed, and that placed entities
 * react correctly to resizing and selection. Entities come from two sources: templates registered
 * in SetUp, needed where a test looks at child parts, colliders or template settings, and bare
 * components on fresh game objects where the component alone is enough. The base fixture and the
 * template registration must both run before Place can load a path. The round trip walks the
 * registry rows and uses the kind's id to look up its sample parameters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/catalogue/CatalogueFixture.h"
#include "core/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/carriers/CollectableCarriers.h"
#include "game/entities/runway/RunwayPieces.h"
#include "game/prefabs/EntityPrefabs.h"
#include "support/ContentBoot.h"

using namespace Main::CoreModule;
using engine::Vector3;

namespace {

// Collectables read the save and the content catalogues when they wake and unpack.
class EntityTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    cataloguetest::CatalogueTest::SetUp();
    Main::Prefabs::RegisterEntityPrefabs();
  }
  // Returns the component on the root of a new instance. The loaded prefab is dereferenced
  // unchecked, so the path must be a registered one.
  template <class T>
  T* Place(const std::string& path) {
    return engine::Instantiate(*engine::Resources::LoadPrefab(path))->GetComponent<T>();
  }
};

// Sample parameters per kind, in its packing order; kinds absent here have none.
const std::map<int32_t, FlexDataList> kSamples = {
    {100, {3}}, {110, {2}}, {201, {3}}, {205, {1}},    {206, {5}},    {210, {2}},    {230, {1, 6}},
    {240, {1}}, {241, {2}}, {250, {7}}, {251, {3, 4}}, {300, {12}},   {400, {20}},   {430, {13}},
    {435, {5}}, {440, {5}}, {450, {3}}, {461, {9}},    {490, {2}},    {630, {1, 3}}, {640, {3}},
    {800, {6}}, {801, {2}}, {805, {1}}, {806, {4, 2}}, {810, {5, 1}}, {815, {3, 1}},
};

TEST_F(EntityTest, EveryKindPacksWhatItUnpacked) {
  // Adding or removing a kind fails here first. A new kind with parameters also needs an entry in
  // kSamples, otherwise its sample is empty and it is tested as a kind without parameters.
  ASSERT_EQ(EntitiesInfo::Rows().size(), 45u);
  testsupport::CreateContentForBoot();
  const auto& templates = Main::Prefabs::EntityPrefabPaths();
  for (const auto& row : EntitiesInfo::Rows()) {
    SCOPED_TRACE(row.PrefabPath());
    // A kind whose parameters pick parts of its look needs its template.
    bool hasTemplate = std::find(templates.begin(), templates.end(), row.PrefabPath()) != templates.end();
    Entity* e = hasTemplate ? Place<Entity>(row.PrefabPath()) : row.AddTo(*engine::GameObject::Create());
    EXPECT_EQ(e->ID(), row.ID());
    auto it = kSamples.find(row.ID());
    FlexDataList sample = it == kSamples.end() ? FlexDataList{} : it->second;
    EXPECT_TRUE(e->UnpackFlexData(sample));
    EXPECT_EQ(e->PackFlexData(), sample);
    if (sample.empty()) {
      EXPECT_TRUE(e->UnpackFlexData({9, 9, 9})) << "kinds without parameters ignore what they get";
      EXPECT_TRUE(e->PackFlexData().empty());
    } else {
      // Capturing starts after the successful unpack, so the single error counted below belongs to
      // the refused list.
      coretest::LogCapture log;
      // One value short: {3, 4} becomes {3}, and a one-value sample becomes an empty list.
      FlexDataList shorter(sample.begin(), sample.end() - 1);
      EXPECT_FALSE(e->UnpackFlexData(shorter));
      EXPECT_EQ(e->PackFlexData(), sample) << "a refused list changes nothing";
      EXPECT_EQ(log.errors.size(), 1u);
    }
  }
}

TEST_F(EntityTest, RingsCapTheirCountOnUnpacking) {
  auto* e = engine::GameObject::Create()->AddComponent<CollectableMoldsRotator>();
  e->UnpackFlexData({0, 12});
  // The second value is capped from 12 to 8 while the first passes through untouched.
  EXPECT_EQ(e->PackFlexData(), (FlexDataList{0, 8}));
}

TEST_F(EntityTest, NonExpandableKindIgnoresANewSize) {
  // Added to a bare object, the runway lacks the template's isExpandable setting, so it keeps its
  // 1 by 1 size.
  auto* e = engine::GameObject::Create()->AddComponent<Runway>();
  e->OverrideGridSize({1, 8});
  EXPECT_EQ(e->GridSize(), engine::Vector2Int(1, 1));
  EXPECT_EQ(e->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f)) << "the hook is not called";
}

TEST_F(EntityTest, RunwayAndHalfStretchTheirOwnScale) {
  for (const char* path : {"Prefabs/Core/Entities/runway", "Prefabs/Core/Entities/runway-half-flipped"}) {
    auto* e = Place<Entity>(path);
    e->OverrideGridSize({e->GridSize().x, 8});
    EXPECT_EQ(e->transform().localScale(), Vector3(1.0f, 1.0f, 8.0f)) << path;
  }
}

TEST_F(EntityTest, SectionedPiecesPlaceMiddleAndExit) {
  // For a length L the middle is scaled to L - 1 and centred at L / 2, and the exit sits at L -
  // 0.25. A length of 5 gives 4, 2.5 and 4.75.
  struct Case {
    int length;
    float scaleZ, centerZ, exitZ;
  } cases[] = {{1, 0.0f, 0.5f, 0.75f}, {5, 4.0f, 2.5f, 4.75f}, {2, 1.0f, 1.0f, 1.75f}};
  for (const char* path : {"Prefabs/Core/Entities/runway-center-hole", "Prefabs/Core/Entities/runway-narrow-center",
                           "Prefabs/Core/Entities/runway-narrow-side-flipped"}) {
    auto* go = engine::Instantiate(*engine::Resources::LoadPrefab(path));
    Entity* e = go->GetComponent<Entity>();
    engine::Transform* center = go->transform().Find("Center");
    engine::Transform* exit = go->transform().Find("TransitionOut");
    ASSERT_TRUE(center && exit) << path;
    // The same instance goes from 1 to 5 and back to 2, so a layout that accumulated earlier sizes
    // instead of computing from the length would fail.
    for (const Case& c : cases) {
      e->OverrideGridSize({6, c.length});
      EXPECT_EQ(center->localScale(), Vector3(1.0f, 1.0f, c.scaleZ)) << path << " L=" << c.length;
      EXPECT_EQ(center->localPosition(), Vector3(3.0f, 0.0f, c.centerZ)) << path << " L=" << c.length;
      EXPECT_EQ(exit->localPosition(), Vector3(3.0f, 0.0f, c.exitZ)) << path << " L=" << c.length;
    }
  }
}

TEST_F(EntityTest, RunwayTemplatesAreSolidFloorOnLayerSeven) {
  for (const std::string& path : Main::Prefabs::EntityPrefabPaths()) {
    if (path.find("/runway") == std::string::npos) continue;
    auto* go = engine::Instantiate(*engine::Resources::LoadPrefab(path));
    auto colliders = go->GetComponentsInChildren<engine::Collider>();
    EXPECT_FALSE(colliders.empty()) << path;
    for (auto* c : colliders) {
      EXPECT_EQ(c->gameObject().layer(), PhysicsLayers::Runway) << path;
      EXPECT_FALSE(c->isTrigger()) << path;
    }
    Entity* e = go->GetComponent<Entity>();
    ASSERT_NE(e, nullptr) << path;
    EXPECT_TRUE(e->isExpandable);
    // The name's suffix and the flipped state have to agree, in both directions.
    EXPECT_EQ(e->IsFlipped(), path.ends_with("-flipped")) << path;
  }
}

TEST_F(EntityTest, SelectAddsOneOutlineAndDeselectDisablesIt) {
  auto* e = engine::GameObject::Create()->AddComponent<RunwayCenterHole>();
  // Deselecting something never selected must not create an outline.
  e->Deselect();
  EXPECT_EQ(e->GetComponent<engine::Outline>(), nullptr);
  e->Select();
  e->Select();
  ASSERT_EQ(e->GetComponents<engine::Outline>().size(), 1u);
  auto* outline = e->GetComponent<engine::Outline>();
  EXPECT_EQ(outline->outlineWidth(), 5.0f);
  EXPECT_TRUE(outline->enabled());
  e->Deselect();
  EXPECT_FALSE(outline->enabled());
  // The pointer taken earlier is checked again, which shows that selecting anew switches the same
  // outline back on.
  e->Select();
  EXPECT_TRUE(outline->enabled());
}

}  // namespace
