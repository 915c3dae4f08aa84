/*
 * Checks that giving a layer to one object also gives it to the whole subtree below it, inactive
 * objects included, and to nothing above or beside it. Each test gets a fresh four-object tree
 * from the fixture, and a refused layer must leave that tree as it was.
 */
#include "game/helpers/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// root
// +- a
// |  +- c (inactive)
// +- b
class SetLayerRecursivelyTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("root");
    a = GameObject::Create("a", &root->transform());
    b = GameObject::Create("b", &root->transform());
    c = GameObject::Create("c", &a->transform());
    c->SetActive(false);
  }

  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
};

TEST_F(SetLayerRecursivelyTest, ReachesEveryDescendantIncludingInactiveOnes) {
  Main::SetLayerRecursively(*root, 5);
  for (GameObject* go : {root, a, b, c}) EXPECT_EQ(go->layer(), 5) << go->name();
}

TEST_F(SetLayerRecursivelyTest, LeavesParentsAndSiblingsAlone) {
  Main::SetLayerRecursively(*a, 8);
  EXPECT_EQ(a->layer(), 8);
  EXPECT_EQ(c->layer(), 8);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(b->layer(), 0);
}

TEST_F(SetLayerRecursivelyTest, LayerOutOfRangeLogsOnceAndChangesNothing) {
  Main::SetLayerRecursively(*root, 6);
  coretest::LogCapture log;
  Main::SetLayerRecursively(*root, 32);
  Main::SetLayerRecursively(*root, -1);
  for (GameObject* go : {root, a, b, c}) EXPECT_EQ(go->layer(), 6) << go->name();
  // Two errors for two refused calls on a tree of four objects: each call logs once, not once per
  // object.
  EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
