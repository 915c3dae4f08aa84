/*
 * Checks the transform hierarchy: world poses composed through parents, reparenting, child lookup
 * and order, movement helpers, and the queue of moved transforms. Tests build small trees of game
 * objects and compare poses with ExpectNear, since rotations leave rounding errors. The moved
 * queue is static and shared by all transforms, so the test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

#include "support/MathAsserts.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform& parent = GameObject::Create("p")->transform();
  parent.SetPosition(Vector3(10, 0, 0));
  parent.SetRotation(Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale(Vector3(2, 2, 2));
  Transform& child = GameObject::Create("c", &parent)->transform();
  child.SetLocalPosition(Vector3(0, 0, 1));
  ExpectNear(child.position(), Vector3(12, 0, 0));  // forward of the parent is +x, scaled by 2
  ExpectNear(child.forward(), Vector3::right);
  ExpectNear(child.lossyScale(), Vector3(2, 2, 2));
  // The inverse undoes the steps in reverse order: minus (10, 0, 0) leaves 2 along x, turning back
  // puts it on z, and halving gives 1.
  ExpectNear(parent.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));

  // The child's position has been read by now, so a stale cached pose would show up below.
  uint64_t before = child.changeStamp();
  parent.SetPosition(Vector3(0, 0, 0));  // moving the parent moves the cached child
  EXPECT_GT(child.changeStamp(), before);
  ExpectNear(child.position(), Vector3(2, 0, 0));

  // A world position set on a child is converted through its parent: here the local value becomes
  // (0, 0.5, 2.5), and reading it back must give the same world point.
  child.SetPosition(Vector3(5, 1, 0));
  ExpectNear(child.position(), Vector3(5, 1, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  Transform& a = GameObject::Create("a")->transform();
  a.SetPosition(Vector3(1, 2, 3));
  Transform& b = GameObject::Create("b")->transform();
  b.SetPosition(Vector3(5, 5, 5));
  b.SetParent(&a);
  ExpectNear(b.position(), Vector3(5, 5, 5));
  // Keeping the world pose means a new local one: (5, 5, 5) less (1, 2, 3).
  ExpectNear(b.localPosition(), Vector3(4, 3, 2));
  // With false the local values are kept instead, so (4, 3, 2) now reads as the world position.
  b.SetParent(nullptr, false);
  ExpectNear(b.position(), Vector3(4, 3, 2));

  b.SetParent(&a);
  a.SetParent(&b);  // a cycle is refused
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, FindChildrenAndSiblingOrder) {
  Transform& root = GameObject::Create("root")->transform();
  Transform& x = GameObject::Create("x", &root)->transform();
  GameObject* y = GameObject::Create("y", &root);
  GameObject::Create("deep", &x);
  y->SetActive(false);
  EXPECT_EQ(root.Find("x/deep")->name(), "deep");
  EXPECT_EQ(root.Find("y"), &y->transform());  // finds inactive children too
  EXPECT_EQ(root.Find("x/none"), nullptr);
  // The order was x, y. Moving y to the front pushes x from index 0 to 1; the grandchild does not
  // count.
  y->transform().SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &y->transform());
  EXPECT_EQ(x.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
  Transform& t = GameObject::Create("t")->transform();
  t.Rotate(Vector3(0, 90, 0));
  t.Translate(Vector3(0, 0, 2));  // along its own forward, now +x
  ExpectNear(t.position(), Vector3(2, 0, 0));
  t.Translate(Vector3(0, 0, 2), Space::World);
  ExpectNear(t.position(), Vector3(2, 0, 2));
  // Seen from (2, 0, 2) the target lies straight along +z, so the earlier turn to +x has to be
  // undone.
  t.LookAt(Vector3(2, 0, 10));
  ExpectNear(t.forward(), Vector3::forward);
  // The offset from the pivot is (2, 0, 0). A quarter turn about up takes it to (0, 0, -2), which
  // added to the pivot gives the origin.
  t.RotateAround(Vector3(0, 0, 2), Vector3::up, 90);
  ExpectNear(t.position(), Vector3(0, 0, 0));
}

TEST_F(TransformTest, WatchedTransformsQueueOnceWhenTheyOrTheirParentsMove) {
  // Counts entries and doesn't stop at the first, so a transform queued twice is noticed.
  auto queued = [](const Transform& t) {
    int n = 0;
    for (const Transform* m : Transform::moved()) n += m == &t;
    return n;
  };
  Transform::ClearMoved();
  Transform& parent = GameObject::Create("parent")->transform();
  Transform& child = GameObject::Create("child", &parent)->transform();
  Transform& other = GameObject::Create("other")->transform();
  child.SetWatched(true);
  other.SetWatched(true);

  parent.SetPosition(Vector3(1, 0, 0));  // carries the unwatched parent's move down
  // The child has now changed twice, once through its parent and once by itself, but may appear in
  // the queue just once.
  child.SetLocalScale(Vector3(2, 2, 2));
  EXPECT_EQ(queued(parent), 0);
  EXPECT_EQ(queued(child), 1);
  // Being watched is not enough to be queued: this one has not moved.
  EXPECT_EQ(queued(other), 0);

  Transform::ClearMoved();
  EXPECT_TRUE(Transform::moved().empty());
  other.SetLocalPosition(Vector3(0, 1, 0));
  EXPECT_EQ(queued(other), 1);

  // Stopping the watch keeps the queued entry until it is cleared, then nothing more is queued.
  other.SetWatched(false);
  EXPECT_EQ(queued(other), 1);
  Transform::ClearMoved();
  other.SetLocalPosition(Vector3(0, 2, 0));
  EXPECT_EQ(queued(other), 0);

  // A queued transform destroyed with its object leaves the queue; the others stay.
  other.SetWatched(true);
  other.SetLocalPosition(Vector3(0, 3, 0));
  child.SetLocalPosition(Vector3(0, 0, 1));
  // The queue holds raw pointers, so an entry left behind would point to a destroyed transform.
  Object::DestroyImmediate(&other.gameObject());
  // An assert, because the next line indexes the queue and must not run on an empty one.
  ASSERT_EQ(Transform::moved().size(), 1u);
  EXPECT_EQ(Transform::moved()[0], &child);
}

}  // namespace
