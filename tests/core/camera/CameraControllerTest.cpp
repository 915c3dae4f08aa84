// The game camera: field of view by screen shape, the follow target after the runner, the swing to
// the finish-line viewpoint, a level without a finish line, the shield outline, and the follow rig
// that moves the world camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "game/core/camera/CameraController.h"
#include "game/core/camera/VirtualCamera.h"
#include "game/core/player/Player.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/entities/finish/FinishLine.h"
#include "support/EngineFixture.h"
#include "support/MathAsserts.h"

using engine::Vector3;
using Main::CoreModule::CameraController;
using Main::CoreModule::FinishLine;
using Main::CoreModule::Player;
using Main::CoreModule::PlayerState;
using Main::CoreModule::PowerUpIndicator;
using Main::CoreModule::VirtualCamera;

namespace {

// Aspect is width over height, so a smaller value means a taller screen. The field of view stays
// at 60 down to 9:16 (0.5625), grows linearly over the next 0.1003 and holds at 68 from 0.4622 on.
// For 9:18 the aspect is 0.5, which lies 0.0625 into the ramp: 60 + 8 × 0.0625 / 0.1003 = 64.985.
// Wider shapes such as 3:4 and landscape stay clamped at 60.
TEST(CameraFieldOfViewTest, WidensOnScreensTallerThanNineBySixteen) {
  const struct {
    const char* name;
    int width, height;
    float fov;
  } cases[] = {
      {"9:16", 1080, 1920, 60.0f},
      {"9:19.5", 1080, 2340, 68.0f},  // aspect 0.4615, past the 0.4622 end of the ramp
      {"9:18", 1080, 2160, 60.0f + 8.0f * (0.0625f / 0.1003f)},
      {"EndOfRamp", 4622, 10000, 68.0f},
      {"Narrower", 500, 2000, 68.0f},
      {"3:4", 1536, 2048, 60.0f},
      {"Landscape", 1920, 1080, 60.0f},
  };
  for (const auto& c : cases) {
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_NEAR(CameraController::FieldOfViewFor(aspect), c.fov, 1e-3f) << c.name;
  }
  EXPECT_NEAR(CameraController::FieldOfViewFor(0.5f), 64.985f, 1e-3f);
  // NaN fails every ordered comparison and would pass through plain arithmetic, so this pins the
  // fallback to the base angle. The exact comparison also rules out a NaN result, because NaN
  // equals nothing.
  EXPECT_EQ(CameraController::FieldOfViewFor(std::nanf("")), 60.0f);
}

// Builds the scene the controller works on: a world camera with its outline renderer, an interface
// camera, a follow rig, and a runner with its content and shield. The controller itself is left to
// MakeController, so a test can change the screen size or remove the runner before it wakes.
class CameraControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* world = engine::GameObject::Create("Main Camera");
    // The tag makes this the camera that Camera::main() returns, which the test that disables it
    // relies on.
    world->SetTag("MainCamera");
    worldCamera = world->AddComponent<engine::Camera>();
    outliner = world->AddComponent<engine::OutlineRenderer>();
    // Bit 0 starts clear while two other bits are set, so the shield test can see bit 0 being
    // switched and also notice if a neighbouring bit is lost.
    outliner->SetOutlineLayerMask(0b1010u);
    uiCamera = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    // Starts as an overlay so that the change to a base camera is visible when the main camera is
    // switched off.
    uiCamera->SetRenderType(engine::CameraRenderType::Overlay);
    rig = engine::GameObject::Create("Run Camera")->AddComponent<VirtualCamera>();
    // This is the starting point of the finish-line swing. The goal there is (0, 8, -9), so the
    // offset has to travel (0, 3, -3), about 4.243 units.
    rig->FollowBody().followOffset = Vector3(0.0f, 5.0f, -6.0f);
    rig->FollowBody().damping = Vector3::zero;

    content = &engine::GameObject::Create("Runner Content")->transform();
    player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->content = content;
    shield = engine::GameObject::Create("Shield")->AddComponent<PowerUpIndicator>();
    player->shieldTracker = shield;
  }
  void TearDown() override {
    // The screen size is set through static calls and belongs to no scene object, so it is put
    // back here; otherwise a tall screen from one test would alter the field of view in the next.
    engine::Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }

  /// The controller with its scene settings, woken in the parent "Cameras".
  CameraController* MakeController() {
    parent = engine::GameObject::Create("Cameras");
    engine::GameObject* go = engine::GameObject::Create("CameraController", &parent->transform());
    // The object is inactive while the component is added and its fields are filled, so waking
    // happens only at the SetActive(true) below. Added to an active object, the controller would
    // wake with null references and could not hand the rig its follow target.
    go->SetActive(false);
    auto* controller = go->AddComponent<CameraController>();
    controller->baseVirtualCam = rig;
    controller->camera = worldCamera;
    controller->uICamera = uiCamera;
    controller->outliner = outliner;
    go->SetActive(true);
    return controller;
  }
  // The tests call this after MakeController, so the controller cannot have seen the line when it
  // woke; a frame has to run before the line can limit the target.
  static FinishLine* MakeFinishLine(float z) {
    engine::GameObject* go = engine::GameObject::Create("FinishLine");
    go->transform().SetPosition(Vector3(0.0f, 0.0f, z));
    return go->AddComponent<FinishLine>();
  }
  // Moves the runner's content and runs one frame.
  static void RunnerAt(engine::Transform* content, const Vector3& p) {
    content->SetPosition(p);
    // The follow target is updated by the frame, not by the move, so positions may be read only
    // after this call.
    engine::Engine::RunFrame();
  }

  engine::Camera* worldCamera = nullptr;
  engine::Camera* uiCamera = nullptr;
  engine::OutlineRenderer* outliner = nullptr;
  VirtualCamera* rig = nullptr;
  engine::Transform* content = nullptr;
  Player* player = nullptr;
  PowerUpIndicator* shield = nullptr;
  engine::GameObject* parent = nullptr;
};

// Everything up to the far plane check runs without a frame, which shows that the singleton, both
// targets and the rig's follow link are set up on wake. The targets are siblings of the
// controller, not its children, so they hang under "Cameras".
TEST_F(CameraControllerTest, WakesWithTwoTargetsBesideItAndTheRigOnTheFirst) {
  CameraController* controller = MakeController();
  EXPECT_EQ(CameraController::Instance, controller);
  ASSERT_NE(controller->BaseCamFollow(), nullptr);
  ASSERT_NE(controller->EolCamFollow(), nullptr);
  EXPECT_EQ(controller->BaseCamFollow()->gameObject().name(), "base-cam-follow");
  EXPECT_EQ(controller->EolCamFollow()->gameObject().name(), "eol-cam-follow");
  EXPECT_EQ(controller->BaseCamFollow()->parent(), &parent->transform());
  EXPECT_EQ(controller->EolCamFollow()->parent(), &parent->transform());
  EXPECT_EQ(rig->Follow(), controller->BaseCamFollow());
  EXPECT_EQ(controller->UICamera(), uiCamera);
  worldCamera->SetFarClipPlane(420.0f);
  EXPECT_EQ(controller->FarClipPlane(), 420.0f);

  engine::Object::Destroy(&controller->gameObject());
  // Destroy is given a frame to complete before the static Instance is expected to be cleared. A
  // stale pointer there would carry over into the next scene.
  engine::Engine::RunFrame();
  EXPECT_EQ(CameraController::Instance, nullptr);
}

TEST_F(CameraControllerTest, FieldOfViewIsFittedToTheScreenOnStartAndOnRequest) {
  // The tall size is set before the controller wakes. If the fit ran on wake, the rig would
  // already show 68 at the first check instead of 60.
  engine::Screen::SetSize(1080, 2340);
  CameraController* controller = MakeController();
  EXPECT_EQ(rig->fieldOfView, 60.0f) << "fitted on start, not on wake";
  engine::Engine::RunFrame();
  EXPECT_NEAR(rig->fieldOfView, 68.0f, 1e-4f);
  EXPECT_NEAR(worldCamera->fieldOfView(), 68.0f, 1e-4f) << "the rig hands its lens to the camera";

  engine::Screen::SetSize(1080, 1920);
  // No frame runs between this call and the check, so UpdateFOV has to write to the rig directly.
  controller->UpdateFOV();
  EXPECT_EQ(rig->fieldOfView, 60.0f);
  // A screen of zero size has no defined aspect ratio. The lens must still hold a usable angle,
  // and 60 is also what FieldOfViewFor gives for NaN.
  engine::Screen::SetSize(0, 0);
  controller->UpdateFOV();
  EXPECT_EQ(rig->fieldOfView, 60.0f);
}

// Each axis has its own rule: x is halved, y is held at 0.1 or above, and z is capped 20 units
// past the line. With the line at 100, a runner at (1, 0.5, 135) gives (0.5, 0.5, 120), while one
// at z 119 is still followed exactly.
TEST_F(CameraControllerTest, TargetFollowsHalfTheSteeringAndNeverDropsBelowTheRunway) {
  MakeController();
  MakeFinishLine(100.0f);
  const struct {
    Vector3 runner, target;
  } cases[] = {
      {{2.4f, 1.0f, 10.0f}, {1.2f, 1.0f, 10.0f}},
      {{-3.0f, 0.1f, 30.0f}, {-1.5f, 0.1f, 30.0f}},
      {{0.0f, -4.0f, 40.0f}, {0.0f, 0.1f, 40.0f}},  // falling: the camera stays at runway height
      {{1.0f, 0.5f, 119.0f}, {0.5f, 0.5f, 119.0f}},
      {{1.0f, 0.5f, 135.0f}, {0.5f, 0.5f, 120.0f}},  // stops 20 units past the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "runner z " << c.runner.z);
    RunnerAt(content, c.runner);
    testsupport::ExpectNear(CameraController::Instance->BaseCamFollow()->position(), c.target, 1e-5f);
  }
}

TEST_F(CameraControllerTest, SwingsToTheFinishLineOffsetAtTwelveUnitsPerSecond) {
  MakeController();
  MakeFinishLine(50.0f);
  // These frames let the controller start and pick up the finish line, which was created after it
  // woke. The offset is read afterwards, so it is the one the swing really starts from.
  engine::Engine::RunFrames(2);
  const Vector3 start = rig->FollowBody().followOffset;
  Player::StateUpdated.Invoke(PlayerState::Moving);
  engine::Engine::RunFrame();
  EXPECT_EQ(rig->FollowBody().followOffset, start) << "only the finish line swings the camera";

  Player::StateUpdated.Invoke(PlayerState::CrossingFinishLine);
  // Checked before any frame runs: the state event sets the flag at once, and only the movement is
  // spread over frames.
  EXPECT_TRUE(CameraController::Instance->FinishLineReached());
  const Vector3 goal(0.0f, 8.0f, -9.0f);
  const float distance = Vector3::Distance(start, goal);
  // A frame of the fixture lasts 1/30 s, so the offset moves 12 / 30 = 0.4 units in each.
  const float perFrame = 12.0f / 30.0f;
  // The distance is √18, about 4.243. Ten frames cover 4.0 and leave 0.243, so the loop body runs
  // ten times and ends before the step that would overshoot.
  for (int frame = 1; frame * perFrame < distance; ++frame) {
    engine::Engine::RunFrame();
    EXPECT_NEAR(Vector3::Distance(rig->FollowBody().followOffset, goal), distance - frame * perFrame, 1e-4f) << frame;
  }
  // The eleventh step is longer than what is left and must land exactly on the goal, hence the
  // exact comparison instead of a tolerance.
  engine::Engine::RunFrame();
  EXPECT_EQ(rig->FollowBody().followOffset, goal);
  Player::StateUpdated.Invoke(PlayerState::Finished);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(rig->FollowBody().followOffset, goal) << "and stays there";
}

// The crossing event alone is not enough: with no line in the scene the reached flag stays false
// and the rig keeps its offset. There is also no cap on z, so the target follows the runner all
// the way to 5000.
TEST_F(CameraControllerTest, WithoutAFinishLineTheTargetRunsOnAndNothingSwings) {
  MakeController();
  engine::Engine::RunFrame();
  const Vector3 start = rig->FollowBody().followOffset;
  Player::StateUpdated.Invoke(PlayerState::CrossingFinishLine);
  RunnerAt(content, Vector3(0.0f, 0.1f, 5000.0f));
  engine::Engine::RunFrames(5);
  EXPECT_FALSE(CameraController::Instance->FinishLineReached());
  EXPECT_EQ(rig->FollowBody().followOffset, start);
  EXPECT_EQ(CameraController::Instance->BaseCamFollow()->position().z, 5000.0f);
}

TEST_F(CameraControllerTest, ShieldOutlineLayerIsDrawnOnlyWhileTheShieldIsUp) {
  MakeController();
  engine::Engine::RunFrame();
  EXPECT_EQ(outliner->outlineLayerMask(), 0b1010u);
  shield->Activate(0.5f);
  engine::Engine::RunFrame();
  EXPECT_EQ(outliner->outlineLayerMask(), 0b1011u) << "bit 0 on, the others as they were";
  // Together with the frame above this makes 21 frames of 1/30 s, or 0.7 s, which is beyond the
  // 0.5 passed to Activate. The mask must then return to exactly its first value.
  engine::Engine::RunFrames(20);
  EXPECT_FALSE(shield->IsActive());
  EXPECT_EQ(outliner->outlineLayerMask(), 0b1010u);
}

TEST_F(CameraControllerTest, DisablingTheMainCameraLetsTheInterfaceCameraRenderAlone) {
  CameraController* controller = MakeController();
  controller->DisableMainCamera();
  EXPECT_FALSE(worldCamera->enabled());
  // An overlay camera draws on top of a base camera, so once the world camera is off the interface
  // camera has to become a base camera itself to show anything.
  EXPECT_EQ(uiCamera->renderType(), engine::CameraRenderType::Base);
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Engine::RunFrame();  // the rig has no camera to move now
}

TEST_F(CameraControllerTest, MissingSettingsAndRunnerAreSurvived) {
  engine::Object::DestroyImmediate(&player->gameObject());
  // The component is added to an active object, so it wakes with every setting null, and the
  // runner is already gone. Apart from the far plane fallback of 1000, the test passes by getting
  // through each call without a crash.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<CameraController>();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(bare->FarClipPlane(), 1000.0f);
  bare->DisableMainCamera();
  Player::StateUpdated.Invoke(PlayerState::CrossingFinishLine);
  engine::Engine::RunFrame();
}

// Tests the rig without any controller. The rig is given a target but no camera, so it has to find
// the tagged main camera by itself.
class VirtualCameraTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<engine::Camera>();
    target = &engine::GameObject::Create("Target")->transform();
    rig = engine::GameObject::Create("Rig")->AddComponent<VirtualCamera>();
    rig->FollowBody().followOffset = Vector3(0.0f, 6.0f, -8.0f);
    rig->SetFollow(target);
  }
  engine::Camera* camera = nullptr;
  engine::Transform* target = nullptr;
  VirtualCamera* rig = nullptr;
};

// The camera goes to target plus offset: (1, 0.5, 10) + (0, 6, -8) = (1, 6.5, 2). Looking back at
// the target gives the direction (0, -6, 8), the offset reversed.
TEST_F(VirtualCameraTest, PlacesTheMainCameraAtTheOffsetLookingAtTheTarget) {
  target->SetPosition(Vector3(1.0f, 0.5f, 10.0f));
  rig->fieldOfView = 65.0f;
  engine::Engine::RunFrame();
  testsupport::ExpectNear(camera->transform().position(), Vector3(1.0f, 6.5f, 2.0f), 1e-5f);  // the first frame snaps
  testsupport::ExpectNear(camera->transform().forward(), Vector3(0.0f, -6.0f, 8.0f).normalized(), 1e-5f);
  EXPECT_EQ(camera->fieldOfView(), 65.0f);
}

TEST_F(VirtualCameraTest, DampsEachAxisOnItsOwn) {
  rig->FollowBody().damping = Vector3(1.0f, 0.0f, 0.5f);
  // This frame uses up the initial snap. Without it the jump below would be covered at once and no
  // damping could be measured.
  engine::Engine::RunFrame();
  target->SetPosition(Vector3(3.0f, 3.0f, 3.0f));
  engine::Engine::RunFrame();
  const Vector3 p = camera->transform().position();
  // With damping 1 a frame of 1/30 s covers about 14.2 % of the gap, so x moves about 0.427 of its
  // 3 units. With damping 0.5 it covers about 26.4 %, which takes z from -8 to about -7.207.
  EXPECT_NEAR(p.x, 3.0f * VirtualCamera::DampingFactor(1.0f, 1.0f / 30.0f), 1e-5f);
  EXPECT_NEAR(p.y, 6.0f + 3.0f, 1e-5f) << "no damping follows at once";
  EXPECT_NEAR(p.z, -8.0f + 3.0f * VirtualCamera::DampingFactor(0.5f, 1.0f / 30.0f), 1e-5f);
  EXPECT_GT(VirtualCamera::DampingFactor(0.5f, 1.0f / 30.0f), VirtualCamera::DampingFactor(1.0f, 1.0f / 30.0f));

  engine::Engine::RunFrames(29);  // one second of damped frames: 1 % of the x jump is left
  EXPECT_NEAR(camera->transform().position().x, 3.0f * 0.99f, 1e-3f);
  // At damping 0.5 one second is two full damping times, leaving 0.01 × 0.01 of the jump: 0.0003
  // units, within the tolerance.
  EXPECT_NEAR(camera->transform().position().z, -5.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, DampingFactorEdges) {
  // Zero or negative damping means the whole gap is closed at once, even though a time ratio would
  // divide by zero here. A step of no time, two lines below, closes none of it.
  EXPECT_EQ(VirtualCamera::DampingFactor(0.0f, 0.1f), 1.0f);
  EXPECT_EQ(VirtualCamera::DampingFactor(-1.0f, 0.1f), 1.0f);
  EXPECT_EQ(VirtualCamera::DampingFactor(1.0f, 0.0f), 0.0f);
  // The damping value is the time in which 99 % of the gap is closed, so equal arguments give
  // 0.99.
  EXPECT_NEAR(VirtualCamera::DampingFactor(2.0f, 2.0f), 0.99f, 1e-6f);
  // Two half steps cover what one whole step does, so the frame rate does not change the motion.
  const float half = VirtualCamera::DampingFactor(0.7f, 0.05f);
  // What is left after each step multiplies. Each half step covers about 0.280 and leaves 0.720;
  // twice that leaves 0.518, so 0.482 is covered, the same as in one step of 0.1.
  EXPECT_NEAR(1.0f - (1.0f - half) * (1.0f - half), VirtualCamera::DampingFactor(0.7f, 0.1f), 1e-6f);
}

TEST_F(VirtualCameraTest, WithoutTargetTheCameraStays) {
  engine::Object::Destroy(&target->gameObject());
  engine::Engine::RunFrame();
  // The camera is moved after the target is gone, so any later write by the rig would show as a
  // change from this position. Follow() must report null, not a pointer to the destroyed
  // transform.
  camera->transform().SetPosition(Vector3(4.0f, 4.0f, 4.0f));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(rig->Follow(), nullptr);
  EXPECT_EQ(camera->transform().position(), Vector3(4.0f, 4.0f, 4.0f));
}

}  // namespace
