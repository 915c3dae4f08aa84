#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/player/RunFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/base/EditorScene.h"
#include "game/entities/channels/Lever.h"
#include "game/entities/channels/PerpendicularRunway.h"
#include "game/prefabs/LeverPrefabs.h"

namespace levertest {
namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::Vector3;

const std::string Folder = "Prefabs/Core/Entities/";
constexpr float Frame = 1.0f / 30.0f;

// What the lever announced, in order: a push is its offset, the end is recorded as "end".
struct Heard {
  std::vector<std::pair<int32_t, float>> pushes;
  std::vector<std::string> order;
  int ends = 0;
};

class LeverTest : public runtest::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Main::Prefabs::RegisterLeverPrefabs();
    LeverEmitter::Pushed.Add(this, [this](int32_t channel, float offset) {
      heard.pushes.emplace_back(channel, offset);
      heard.order.push_back("push");
    });
    LeverEmitter::ReachedEnd.Add(this, [this] {
      ++heard.ends;
      heard.order.push_back("end");
    });
  }
  void TearDown() override {
    LeverEmitter::Pushed.Remove(this);
    LeverEmitter::ReachedEnd.Remove(this);
    RunTest::TearDown();
  }

  template <class T>
  static T* Place(const std::string& name, const Vector3& at = Vector3()) {
    return engine::Instantiate(*engine::Resources::LoadPrefab(Folder + name), at, engine::Quaternion::identity)
        ->template GetComponent<T>();
  }
  // A treat-sized box on the treat layer, at the treats' riding height.
  static GameObject* Treat(int layer = PhysicsLayers::Stack) {
    GameObject* go = GameObject::Create("Treat");
    go->SetLayer(layer);
    go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.6f, 0.5f});
    return go;
  }
  // Keeps the treat against the handle's face for n frames, as a runner pushing it would.
  static void PushFor(LeverEmitter& lever, GameObject& treat, int n) {
    for (int i = 0; i < n; ++i) {
      treat.transform().SetPosition(lever.transform().position() +
                                    Vector3(0.5f, 2.1f, lever.leverTransform->localPosition().z - 0.2f));
      Frames(1);
    }
  }
  static float HandleZ(const LeverEmitter& lever) { return lever.leverTransform->localPosition().z; }
  static float Tilt(const LeverEmitter& lever) {
    return engine::Quaternion::Angle(lever.leverTransform->rotation(), engine::Quaternion::identity);
  }
  float Travelled() const {
    float sum = 0.0f;
    for (const auto& [channel, offset] : heard.pushes) sum += offset;
    return sum;
  }

  Heard heard;
};

// ---- the lever ------------------------------------------------------------------------------------

// From its start the handle needs 10 / 6.6 s of pushing: a push every frame, offsets adding up to the
// whole travel, the end announced once and before the last frame's push, and nothing after it.
TEST_F(LeverTest, LeverPushesEveryFrameUntilItsEndThenFallsSilent) {
  auto* lever = Place<LeverEmitter>("lever-emitter", {-1.0f, 0.0f, 6.0f});
  ASSERT_TRUE(lever->UnpackFlexData({3}));
  GameObject* treat = Treat();
  const int frames = static_cast<int>(std::ceil(LeverEmitter::TravelEnd / (LeverEmitter::PushSpeed * Frame)));
  PushFor(*lever, *treat, frames - 1);
  EXPECT_EQ(heard.ends, 0);
  ASSERT_EQ(heard.pushes.size(), static_cast<size_t>(frames - 1));
  for (const auto& [channel, offset] : heard.pushes) {
    EXPECT_EQ(channel, 3);
    EXPECT_NEAR(offset, LeverEmitter::PushSpeed * Frame, 1e-4f);
  }
  PushFor(*lever, *treat, 1);
  EXPECT_TRUE(lever->reachedEnd);
  EXPECT_EQ(heard.ends, 1);
  ASSERT_GE(heard.order.size(), 2u);
  EXPECT_EQ(heard.order[heard.order.size() - 2], "end");
  EXPECT_EQ(heard.order.back(), "push");
  EXPECT_NEAR(Travelled(), LeverEmitter::TravelEnd, 1e-4f);
  EXPECT_FLOAT_EQ(HandleZ(*lever), LeverEmitter::TravelEnd);
  EXPECT_FLOAT_EQ(lever->leverCollider->center().z, LeverEmitter::TravelEnd);
  EXPECT_NEAR(Tilt(*lever), LeverEmitter::PushedTilt, 0.01f);

  // At its end the lever ignores the treat and swings back upright.
  const size_t before = heard.order.size();
  PushFor(*lever, *treat, 10);
  EXPECT_EQ(heard.order.size(), before);
  EXPECT_FLOAT_EQ(HandleZ(*lever), LeverEmitter::TravelEnd);
  EXPECT_NEAR(Tilt(*lever), 0.0f, 0.01f);
}

// A lever that loses its treat stops where it is and swings upright; pushed again it goes on from there.
TEST_F(LeverTest, LeverStopsWhenItsTreatLeavesAndResumesFromThere) {
  auto* lever = Place<LeverEmitter>("lever-emitter");
  GameObject* treat = Treat();
  PushFor(*lever, *treat, 10);
  const float stopped = HandleZ(*lever);
  EXPECT_NEAR(stopped, 10 * LeverEmitter::PushSpeed * Frame, 1e-4f);
  EXPECT_NEAR(Tilt(*lever), LeverEmitter::PushedTilt, 0.01f);

  treat->transform().SetPosition({0.5f, 2.1f, -20.0f});
  heard = {};
  Frames(3);
  EXPECT_TRUE(heard.order.empty());
  EXPECT_FALSE(lever->isConnected);
  EXPECT_FLOAT_EQ(HandleZ(*lever), stopped);
  // 200°/s brings the 15° lean back upright within three frames.
  EXPECT_NEAR(Tilt(*lever), 0.0f, 0.01f);

  PushFor(*lever, *treat, 1);
  ASSERT_EQ(heard.pushes.size(), 1u);
  EXPECT_NEAR(heard.pushes[0].second, LeverEmitter::PushSpeed * Frame, 1e-4f);
  EXPECT_NEAR(HandleZ(*lever), stopped + LeverEmitter::PushSpeed * Frame, 1e-4f);
}

// The probe looks only for treats, starting shallow and holding a contact over a deeper box: the face
// of a treat 0.8 ahead of the handle, 0.55 away, is out of reach until a treat has touched it.
TEST_F(LeverTest, LeverProbeFindsOnlyTreatsAndDeepensOnceConnected) {
  struct Case {
    const char* what;
    int layer;
    float ahead;
    bool connectedBefore;
    bool pushed;
  };
  const Case cases[] = {
      {"a treat within the shallow box", PhysicsLayers::Stack, 0.4f, false, true},
      {"a knocked-off treat", PhysicsLayers::KnockedOff, 0.4f, false, false},
      {"a treat in the deep box only, before contact", PhysicsLayers::Stack, 0.8f, false, false},
      {"a treat in the deep box only, after contact", PhysicsLayers::Stack, 0.8f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* lever = Place<LeverEmitter>("lever-emitter", {0.0f, 0.0f, 50.0f});
    GameObject* treat = Treat(c.layer);
    lever->isConnected = c.connectedBefore;
    treat->transform().SetPosition({0.5f, 2.1f, 50.0f + c.ahead});
    EXPECT_FLOAT_EQ(lever->ProbeHalfExtents().z,
                    c.connectedBefore ? LeverEmitter::ConnectedProbeHalfDepth : LeverEmitter::FreeProbeHalfDepth);
    heard = {};
    Frames(1);
    EXPECT_EQ(heard.pushes.size(), c.pushed ? 1u : 0u);
    EXPECT_EQ(lever->isConnected, c.pushed);
    GameObject::Destroy(&lever->gameObject());
    GameObject::Destroy(treat);
    Frames(1);
  }
}

// The runner's own treats push the template's lever: its probe reaches the height they ride at.
TEST_F(LeverTest, RunnersTreatsPushTheLeverToItsEnd) {
  Floor(-3, 3, -5, 40);
  MakeRunner(1);
  auto* lever = Place<LeverEmitter>("lever-emitter", {-1.0f, 0.0f, 3.0f});
  StartRun(1);
  player->transform().SetPosition({-0.5f, 0.1f, 0.0f});
  Frames(150);
  EXPECT_TRUE(lever->reachedEnd);
  EXPECT_EQ(heard.ends, 1);
  EXPECT_NEAR(Travelled(), LeverEmitter::TravelEnd, 1e-3f);
}

// ---- the perpendicular runway ---------------------------------------------------------------------

// The chosen segment shows, one lever travel beside its place; it follows its own channel's lever
// offset by offset and ignores every other channel.
TEST_F(LeverTest, PerpendicularRunwayShiftsItsSegmentByItsChannelsOffsets) {
  for (int32_t segment = 0; segment < PerpendicularRunwayLeverReceiver::SegmentsCount; ++segment) {
    SCOPED_TRACE(segment);
    auto* receiver = Place<PerpendicularRunwayLeverReceiver>("perpendicular-runway-lever-receiver");
    ASSERT_EQ(receiver->segments.size(), 2u);
    ASSERT_TRUE(receiver->UnpackFlexData({2, segment}));
    EXPECT_EQ(receiver->PackFlexData(), (FlexDataList{2, segment}));
    engine::Transform* shown = receiver->segments[segment];
    engine::Transform* other = receiver->segments[1 - segment];
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    const Vector3 start = shown->localPosition();
    EXPECT_FLOAT_EQ(start.x, -LeverEmitter::TravelEnd);

    LeverEmitter::Pushed.Invoke(1, 0.5f);
    LeverEmitter::Pushed.Invoke(3, 0.5f);
    EXPECT_FLOAT_EQ(shown->localPosition().x, start.x);
    LeverEmitter::Pushed.Invoke(2, 0.22f);
    EXPECT_NEAR(shown->localPosition().x, start.x + 0.22f, 1e-5f);
    LeverEmitter::Pushed.Invoke(2, 0.22f);
    EXPECT_NEAR(shown->localPosition().x, start.x + 0.44f, 1e-5f);
    EXPECT_FLOAT_EQ(shown->localPosition().y, start.y);
    EXPECT_FLOAT_EQ(shown->localPosition().z, start.z);
    EXPECT_FLOAT_EQ(other->localPosition().x, -LeverEmitter::TravelEnd);
    GameObject::Destroy(&receiver->gameObject());
    Frames(1);
  }
}

// A lever pushed its whole travel closes the gap: the segment lies on the track's floor layer across
// the receiver's cells, where a ground test finds it and did not before.
TEST_F(LeverTest, FullLeverTravelShiftsTheSegmentIntoTheGap) {
  auto* lever = Place<LeverEmitter>("lever-emitter");
  auto* receiver = Place<PerpendicularRunwayLeverReceiver>("perpendicular-runway-lever-receiver", {-3.0f, 0.0f, 20.0f});
  ASSERT_TRUE(lever->UnpackFlexData({5}));
  ASSERT_TRUE(receiver->UnpackFlexData({5, 0}));
  const auto groundAt = [](float x) {
    return engine::Physics::Raycast({x, 5.0f, 22.0f}, Vector3(0.0f, -1.0f, 0.0f), 8.5f, PhysicsLayers::RunwayMask);
  };
  EXPECT_FALSE(groundAt(-2.5f) || groundAt(0.0f) || groundAt(2.5f));
  GameObject* treat = Treat();
  PushFor(*lever, *treat, 60);
  ASSERT_TRUE(lever->reachedEnd);
  EXPECT_NEAR(receiver->segments[0]->localPosition().x, 0.0f, 1e-3f);
  EXPECT_TRUE(groundAt(-2.5f) && groundAt(0.0f) && groundAt(2.5f));
}

// ---- editor labels --------------------------------------------------------------------------------

// Both kinds show their channel only in the editor's scene; in the game the labels stay hidden.
TEST_F(LeverTest, ChannelLabelsShowOnlyInTheEditorScene) {
  for (const int scene : {1, EditorSceneIndex}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::RegisterScene(scene, "Scene", [] {});
    engine::SceneManager::LoadSceneNow(scene);
    auto* lever = Place<LeverEmitter>("lever-emitter");
    auto* receiver = Place<PerpendicularRunwayLeverReceiver>("perpendicular-runway-lever-receiver");
    ASSERT_TRUE(lever->UnpackFlexData({6}));
    ASSERT_TRUE(receiver->UnpackFlexData({7, 1}));
    const bool editor = scene == EditorSceneIndex;
    for (const auto& [label, text] :
         {std::pair{lever->channelTextMesh, "6"}, std::pair{receiver->channelTextMesh, "7"}}) {
      EXPECT_EQ(label->gameObject().activeSelf(), editor);
      EXPECT_EQ(label->text(), editor ? text : "");
    }
  }
}

}  // namespace
}  // namespace levertest
