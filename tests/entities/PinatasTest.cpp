/*
 * Checks the life of a pinata, from taking in its content to throwing it out. Plain pinatas
 * capture treats standing nearby when LevelUnpacked is called, while golden ones create their own
 * coins on unpacking. Held items are locked and hidden above the pinata until a button on its
 * channel starts the bat's swing. Part-way through the swing the pinata bursts, announces it
 * through a static event that the fixture counts, and releases its content. The tests therefore
 * place pinatas and treats first, then unpack the level, push the button and step frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/player/RunFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelMapper.h"
#include "game/entities/base/EditorScene.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/pinatas/Pinatas.h"
#include "game/helpers/Easings.h"
#include "game/prefabs/PickupPrefabs.h"
#include "game/prefabs/PinataPrefabs.h"
#include "game/prefabs/TemplateKit.h"

namespace pinatatest {
namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::Vector3;

const std::string Folder = "Prefabs/Core/Entities/";

// A sundae that shows the throw it was given.
class Probe : public CollectableSundae {
 public:
  Vector3 Velocity() const { return velocity; }
};

// The runner is put in the Moving state and the counters are zeroed before the fixture subscribes
// to the two static events. Plain and golden pinatas are counted apart, so a test can tell which
// kind announced a burst.
class PinataTest : public runtest::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Main::Prefabs::RegisterPickupPrefabs();
    Main::Prefabs::RegisterPinataPrefabs();
    MakeRunner(0);
    player->SetState(PlayerState::Moving);
    destroyed = golden = 0;
    Pinata::Destroyed.Add(this, &PinataTest::OnDestroyed);
    GoldenPinata::Destroyed.Add(this, &PinataTest::OnGoldenDestroyed);
  }
  // The events are static and outlive the fixture, so the handlers bound to this object must be
  // removed before it is destroyed.
  void TearDown() override {
    Pinata::Destroyed.Remove(this, &PinataTest::OnDestroyed);
    GoldenPinata::Destroyed.Remove(this, &PinataTest::OnGoldenDestroyed);
    RunTest::TearDown();
  }
  void OnDestroyed() { ++destroyed; }
  void OnGoldenDestroyed() { ++golden; }

  // The flex data is unpacked after the instance exists, as its first value sets the channel and,
  // for a golden pinata, the second picks the coins. The default puts a pinata on channel 0.
  template <class T>
  static T* Place(const std::string& name, const Vector3& at = Vector3(), const FlexDataList& flex = {0}) {
    auto* p = engine::Instantiate(*engine::Resources::LoadPrefab(Folder + name), at, engine::Quaternion::identity)
                  ->template GetComponent<T>();
    EXPECT_TRUE(p->UnpackFlexData(flex));
    return p;
  }
  static Probe* Treat(const Vector3& at) {
    auto* s = GameObject::Create("Sundae")->AddComponent<Probe>();
    s->transform().SetPosition(at);
    return s;
  }
  // A bare collider on the Stack layer is enough to stand in for a treat in the runner's stack
  // when a pickup's trigger is called by hand.
  static engine::Collider& StackTreat() {
    GameObject* go = GameObject::Create("Treat");
    go->SetLayer(PhysicsLayers::Stack);
    return *go->AddComponent<engine::BoxCollider>();
  }
  // Frames until the pinata bursts, at most the whole swing and one more.
  static int FramesToBurst(const PinataBase& p) {
    // Frames are counted from 1 and a missing burst gives -1, so callers assert that the result is
    // above 0.
    for (int frame = 1; frame <= 20; ++frame) {
      Frames(1);
      if (p.HasBurst()) return frame;
    }
    return -1;
  }

  int destroyed = 0, golden = 0;
};

TEST_F(PinataTest, CapturesWhatStandsWithinReachOnTheGroundPlaneAtAnyHeight) {
  // The reach is 5 units measured in x and z alone. {3, 3.87} is about 4.90 away and is taken even
  // at height -2, while {3.7, -3.6} is about 5.16 away and is left, though each coordinate alone
  // is below 5.
  struct Case {
    Vector3 at;
    bool captured;
  } cases[] = {
      {{4.9f, 0.0f, 0.0f}, true},  {{0.0f, 12.0f, -4.9f}, true}, {{3.0f, -2.0f, 3.87f}, true},
      {{5.1f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 5.1f}, false},  {{3.7f, 6.0f, -3.6f}, false},
      {{0.0f, 0.0f, 0.0f}, true},
  };
  auto* pinata = Place<Pinata>("pinata");
  std::vector<Probe*> treats;
  for (const Case& c : cases) treats.push_back(Treat(c.at));
  // Capture happens on this call, so the treats must already be in place. One added later would
  // not be among the content checked here.
  LevelMapper::LevelUnpacked();
  Frames(1);

  const Vector3 hidden = pinata->rotatorTransform->position() + Vector3(0.0f, PinataBase::HiddenLift, 0.0f);
  size_t held = 0;
  for (size_t i = 0; i < treats.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const bool listed = std::find(pinata->content.begin(), pinata->content.end(), treats[i]) != pinata->content.end();
    EXPECT_EQ(listed, cases[i].captured);
    EXPECT_EQ(treats[i]->FlyingLocked(), cases[i].captured);
    EXPECT_EQ(treats[i]->transform().position(), cases[i].captured ? hidden : cases[i].at);
    held += cases[i].captured;
  }
  // Together with the checks per treat, the equal size shows that nothing else was taken and no
  // treat is listed twice.
  EXPECT_EQ(pinata->content.size(), held);
}

TEST_F(PinataTest, ATreatInReachOfTwoPinatasIsCapturedByBoth) {
  auto* near = Place<Pinata>("pinata");
  auto* far = Place<Pinata>("pinata", {0.0f, 0.0f, 8.0f});
  // The treat is 4 units from both pinatas, within reach of each. Being locked by one capture does
  // not keep it out of the other's content, so both lists hold the same object.
  Probe* shared = Treat({0.0f, 0.0f, 4.0f});
  LevelMapper::LevelUnpacked();
  for (Pinata* p : {near, far}) {
    ASSERT_EQ(p->content.size(), 1u);
    EXPECT_EQ(p->content[0].get(), shared);
  }
}

TEST_F(PinataTest, InTheEditorNothingIsCapturedAndTheChannelShows) {
  engine::SceneManager::RegisterScene(EditorSceneIndex, "editor", [] {});
  // The editor scene is loaded before anything is placed, so the pinatas wake and unpack inside
  // it.
  engine::SceneManager::LoadSceneNow(EditorSceneIndex);
  auto* pinata = Place<Pinata>("pinata", {}, {5});
  auto* goldenPinata = Place<GoldenPinata>("golden-pinata", {}, {6, 0});
  Probe* treat = Treat({1.0f, 0.0f, 1.0f});
  LevelMapper::LevelUnpacked();
  EXPECT_TRUE(pinata->content.empty());
  EXPECT_FALSE(treat->FlyingLocked());
  EXPECT_EQ(treat->transform().position(), Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(pinata->channelTextMesh->gameObject().activeSelf());
  EXPECT_EQ(pinata->channelTextMesh->text(), "5");
  EXPECT_EQ(goldenPinata->channelTextMesh->text(), "6");
}

TEST_F(PinataTest, InTheGameTheChannelLabelStaysHidden) {
  auto* pinata = Place<Pinata>("pinata", {}, {5});
  EXPECT_FALSE(pinata->channelTextMesh->gameObject().activeSelf());
}

// The bat breaks the pinata part-way through its swing, in the first frame its eased value reaches
// 0.7, and is put away once the swing is over.
TEST_F(PinataTest, BurstsInTheFirstFrameTheSwingReachesItsMark) {
  auto* pinata = Place<Pinata>("pinata", {}, {3});
  LevelMapper::LevelUnpacked();
  TriggerButton::Pushed(3);
  const float pushedAt = engine::Time::time();
  int expected = -1;
  // The expected frame is worked out from the same easing and constants the pinata uses, so
  // retuning the swing doesn't break the test. The loop ends because the easing reaches 1 at the
  // end of the swing, above the mark.
  for (int frame = 1; expected < 0; ++frame) {
    const float t = static_cast<float>(frame) / 30.0f;
    if (Main::Easings::BackEaseIn(t / PinataBase::SwingDuration) >= PinataBase::BurstEase) expected = frame;
  }
  for (int frame = 1; frame <= expected; ++frame) {
    Frames(1);
    EXPECT_EQ(pinata->HasBurst(), frame == expected) << "frame " << frame;
  }
  EXPECT_LT(engine::Time::time() - pushedAt, PinataBase::SwingDuration) << "before the swing is over";
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(pinata->pinataTransform->gameObject().activeSelf());
  EXPECT_TRUE(pinata->explosionVFX->activeSelf());
  EXPECT_FALSE(pinata->sparklesPS->emission().enabled);
  // At the burst the body is gone but the bat is still swinging. Three more frames take it past
  // the end of the swing, and the burst must not be announced again meanwhile.
  EXPECT_TRUE(pinata->baseballBatTransform->gameObject().activeSelf());
  Frames(3);
  EXPECT_FALSE(pinata->baseballBatTransform->gameObject().activeSelf());
  EXPECT_EQ(destroyed, 1);
}

// Throws lean back toward the track's middle from either side.
TEST_F(PinataTest, ThrowsTowardTheMiddleOfTheTrack) {
  // Both ranges are the body's x negated, give or take 2: a body at 2 throws between -4 and 0, and
  // one at -3 between 1 and 5.
  struct Case {
    float bodyX, minX, maxX;
  } cases[] = {{2.0f, -4.0f, 0.0f}, {-3.0f, 1.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("body at x " + std::to_string(c.bodyX));
    // The two pinatas end up at z 40 and -60, so the second cannot capture treats thrown by the
    // first. They share channel 1, but the first has already burst when it is pushed again.
    const float z = 20.0f * c.bodyX;
    auto* pinata = Place<Pinata>("pinata", {}, {1});
    pinata->swingAmplitude = 0.0f;  // hanging straight, the body stands over the cell centre
    // The body hangs over the cell's centre rather than the object's origin, so the offset is
    // taken off to bring the body to bodyX.
    pinata->transform().SetPosition({c.bodyX - Main::Prefabs::CellCentre.x, 0.0f, z});
    std::vector<Probe*> treats;
    for (int i = 0; i < 24; ++i) treats.push_back(Treat({c.bodyX, 0.0f, z + 0.1f * static_cast<float>(i)}));
    LevelMapper::LevelUnpacked();
    Frames(1);
    EXPECT_FLOAT_EQ(pinata->pinataTransform->position().x, c.bodyX);
    TriggerButton::Pushed(1);
    ASSERT_GT(FramesToBurst(*pinata), 0);
    for (Probe* t : treats) {
      EXPECT_GT(t->Velocity().x, c.minX);
      EXPECT_LT(t->Velocity().x, c.maxX);
    }
  }
}

TEST_F(PinataTest, ReleasedTreatsAreUnlockedFallingAndCollectable) {
  auto* pinata = Place<Pinata>("pinata", {}, {2});
  Probe* treat = Treat({0.5f, 0.0f, 1.0f});
  LevelMapper::LevelUnpacked();
  Frames(1);
  // The height is read before the burst, as the release has to bring the treat down from its
  // hiding place to the body, more than 5 units lower.
  const float hiddenY = treat->transform().position().y;
  TriggerButton::Pushed(2);
  ASSERT_GT(FramesToBurst(*pinata), 0);
  EXPECT_FALSE(treat->FlyingLocked());
  EXPECT_TRUE(treat->PhysicsEnabled());
  EXPECT_LT(treat->transform().position().y, hiddenY - 5.0f) << "dropped from the body";
  treat->FlyToPlayer();
  EXPECT_TRUE(treat->IsFlying()) << "the magnet may take it again";
  player->SetState(PlayerState::Moving);
  treat->OnTriggerEnter(StackTreat());
  EXPECT_FALSE(treat->gameObject().activeSelf()) << "collected";
}

TEST_F(PinataTest, GoldenPinataHoldsTheCoinsItsIndexPicks) {
  // The second flex value is an index into five amounts, held within its range: -1 counts as 0 and
  // gives 5 coins, and 7 counts as 4 and gives 50.
  struct Case {
    int32_t index, coins;
  } cases[] = {{-1, 5}, {0, 5}, {1, 10}, {2, 15}, {3, 25}, {4, 50}, {7, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    EXPECT_EQ(GoldenPinata::GetCoinsCount(c.index), c.coins);
    auto* p = Place<GoldenPinata>("golden-pinata", {}, {4, c.index});
    EXPECT_EQ(p->content.size(), static_cast<size_t>(c.coins));
    EXPECT_EQ(p->GetComponentsInChildren<CollectableCoin>().size(), static_cast<size_t>(c.coins));
  }
  EXPECT_EQ(GoldenPinata::IndicesCount, 5);

  auto* p = Place<GoldenPinata>("golden-pinata", {}, {4, 4});
  // Going from 50 coins to 5 shows that the old ones are removed, not added to. One frame runs
  // before counting, so they need to be gone by then and not at once.
  EXPECT_TRUE(p->UnpackFlexData({4, 0}));
  Frames(1);
  EXPECT_EQ(p->content.size(), 5u);
  EXPECT_EQ(p->GetComponentsInChildren<CollectableCoin>().size(), 5u) << "unpacking again replaces the coins";
}

TEST_F(PinataTest, GoldenCoinsWaitLockedAndComeOutCollectable) {
  auto* p = Place<GoldenPinata>("golden-pinata", {}, {0, 0});
  const Vector3 hidden = p->rotatorTransform->position() + Vector3(0.0f, PinataBase::HiddenLift, 0.0f);
  // The coins are locked and hidden straight after unpacking, without LevelUnpacked or a frame in
  // between.
  for (const auto& coin : p->content) {
    EXPECT_TRUE(coin->FlyingLocked());
    EXPECT_EQ(coin->transform().position(), hidden);
    coin->FlyToPlayer();
    EXPECT_FALSE(coin->IsFlying()) << "the magnet leaves a held coin alone";
  }
  TriggerButton::Pushed(0);
  ASSERT_GT(FramesToBurst(*p), 0);
  EXPECT_EQ(golden, 1);
  EXPECT_EQ(destroyed, 0) << "the two kinds announce apart";
  for (const auto& coin : p->content) {
    EXPECT_FALSE(coin->FlyingLocked());
    EXPECT_TRUE(coin->PhysicsEnabled());
    EXPECT_LT(coin->transform().position().y, hidden.y - 5.0f);
  }
  CollectableCoin* first = p->content.front().get();
  first->OnTriggerEnter(StackTreat());
  EXPECT_TRUE(first->IsCollected());
}

// A pinata answers its own channel once; an empty one still bursts and announces it.
TEST_F(PinataTest, BurstsOnceOnItsOwnChannelEvenWhenEmpty) {
  auto* p = Place<Pinata>("pinata", {}, {4});
  auto* g = Place<GoldenPinata>("golden-pinata", {0.0f, 0.0f, 30.0f}, {5, 0});
  LevelMapper::LevelUnpacked();
  ASSERT_TRUE(p->content.empty());
  // None of these channels belongs to either pinata, and 20 frames would be enough for a swing to
  // finish had one begun.
  for (int32_t other : {0, 3, 7}) TriggerButton::Pushed(other);
  Frames(20);
  EXPECT_FALSE(p->IsTriggered());
  EXPECT_FALSE(g->IsTriggered());
  TriggerButton::Pushed(4);
  // A second push in the same frame must not start another swing, and the push after the burst
  // must not set the pinata off again. Both would show as a destroyed count above 1.
  TriggerButton::Pushed(4);
  Frames(20);
  TriggerButton::Pushed(4);
  Frames(20);
  EXPECT_TRUE(p->HasBurst());
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(g->IsTriggered());
  EXPECT_EQ(golden, 0);
}

// Hanging over the track, neither pinata has anything a treat could run into.
TEST_F(PinataTest, PinatasHaveNoCollidersOfTheirOwn) {
  for (const char* name : {"pinata", "golden-pinata"}) {
    SCOPED_TRACE(name);
    // PinataBase finds either kind. The index 1 gives the golden one 10 coins to look through, and
    // the plain one accepts the extra value.
    auto* p = Place<PinataBase>(name, {}, {0, 1});
    // Passing true includes inactive children, so a collider on a part that is hidden for now is
    // found as well.
    for (engine::Collider* c : p->GetComponentsInChildren<engine::Collider>(true))
      EXPECT_NE(c->GetComponentInParent<CollectableCoin>(), nullptr) << "only the held coins' own triggers";
  }
}

}  // namespace
}  // namespace pinatatest
