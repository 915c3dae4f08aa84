#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

// Far-off static boxes that never move, so that a few moved objects are a small share of the world.
class SyncTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i < 20; ++i) MakeBox("Bystander", Vector3(3.0f * static_cast<float>(i), 0.0f, -50.0f));
  }
};

bool BoxAt(const Vector3& p) { return Physics::CheckBox(p, Vector3(0.2f, 0.2f, 0.2f)); }

std::string NameUnder(const Vector3& p) {
  RaycastHit hit;
  if (!Physics::Raycast(p + Vector3(0.0f, 5.0f, 0.0f), Vector3::down, hit, 10.0f)) return "";
  return hit.collider()->name();
}

// Posts of three kinds: a static box, a box on a kinematic body, and a box on the child of a holder
// that carries nothing itself. The first `moved` of them move between steps; every query must see
// them where they are now, whether few moved or most did.
class SyncMoveTest : public SyncTest, public ::testing::WithParamInterface<int> {};

TEST_P(SyncMoveTest, QueriesFindMovedCollidersWhereTheyAreNow) {
  constexpr int kPosts = 12;
  const Vector3 shift(0.0f, 0.0f, 10.0f);
  std::vector<Transform*> movers;
  std::vector<Vector3> places;
  for (int i = 0; i < kPosts; ++i) {
    Vector3 at(3.0f * static_cast<float>(i), 0.0f, 0.0f);
    std::string name = "Post" + std::to_string(i);
    if (i % 3 == 2) {
      GameObject* holder = GameObject::Create("Holder" + std::to_string(i));
      holder->transform().SetPosition(at);
      MakeBox(name, at, Vector3::one, false, &holder->transform());
      movers.push_back(&holder->transform());
    } else {
      GameObject* post = MakeBox(name, at);
      if (i % 3 == 1) AddBody(post, true);
      movers.push_back(&post->transform());
    }
    places.push_back(at);
  }
  RunSteps(1);

  const int moved = GetParam();
  for (int i = 0; i < moved; ++i) movers[static_cast<size_t>(i)]->SetPosition(places[static_cast<size_t>(i)] + shift);
  for (int i = 0; i < kPosts; ++i) {
    SCOPED_TRACE("post " + std::to_string(i));
    bool away = i < moved;
    Vector3 old = places[static_cast<size_t>(i)];
    EXPECT_EQ(BoxAt(old), !away);
    EXPECT_EQ(BoxAt(old + shift), away);
    EXPECT_EQ(NameUnder(away ? old + shift : old), "Post" + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, SyncMoveTest, ::testing::Values(1, 2, 6, 12));

TEST_F(SyncTest, AnObjectIsFollowedThroughChangesToItsBodyAndColliders) {
  GameObject* cart = GameObject::Create("Cart");
  Rigidbody* body = AddBody(cart, true);
  auto* solid = cart->AddComponent<BoxCollider>();
  auto* trigger = cart->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter(Vector3(0.0f, 0.0f, 1.0f));
  auto found = [](float z) { return Physics::OverlapBox(Vector3(0.0f, 0.0f, z), Vector3(0.2f, 0.2f, 0.2f)).size(); };

  struct Step {
    const char* change;
    std::function<void()> apply;
    size_t solidAndTrigger;  // colliders found at the new place: the solid one, then the trigger
  };
  const std::vector<Step> steps = {
      {"moved with its body", [] {}, 2},
      {"body removed", [&] { Object::DestroyImmediate(body); }, 2},
      {"solid collider off and on",
       [&] {
         solid->SetEnabled(false);
         solid->SetEnabled(true);
       },
       2},
      {"trigger off", [&] { trigger->SetEnabled(false); }, 1},
      {"a body again", [&] { AddBody(cart, true); }, 1},
  };
  float z = 0.0f;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    float from = z;
    z += 5.0f;
    cart->transform().SetPosition(Vector3(0.0f, 0.0f, z));
    EXPECT_EQ(found(z) + found(z + 1.0f), step.solidAndTrigger);
    EXPECT_EQ(found(from) + found(from + 1.0f), 0u);
  }
}

TEST_F(SyncTest, AnObjectDestroyedAfterItMovedIsForgotten) {
  GameObject* gone = MakeBox("Gone", Vector3(0.0f, 0.0f, 0.0f));
  GameObject* kept = MakeBox("Kept", Vector3(5.0f, 0.0f, 0.0f));
  RunSteps(1);
  gone->transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  kept->transform().SetPosition(Vector3(5.0f, 0.0f, 5.0f));
  Object::DestroyImmediate(gone);
  EXPECT_FALSE(BoxAt(Vector3(0.0f, 0.0f, 5.0f)));
  EXPECT_EQ(NameUnder(Vector3(5.0f, 0.0f, 5.0f)), "Kept");
  RunSteps(1);
  EXPECT_FALSE(BoxAt(Vector3(0.0f, 0.0f, 0.0f)));
}

}  // namespace
}  // namespace physicstest
