/*
 * Pins down the camera's geometry and how the main camera is picked. The geometry tests place one
 * tagged camera on a portrait screen and compare the point, ray and matrix conversions with each
 * other and with values worked out by hand. The selection tests create cameras in a known order,
 * then change their enabled state, tag and object, and watch which one Camera::main returns.
 * Screen size is global state, so the geometry fixture sets it before each test and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::Near;

namespace {

// Subtracts from d its part along the ray, which leaves the perpendicular offset. This holds only
// for a unit-length direction. It measures to the endless line, so a point behind the origin also
// gives zero, and callers must check the direction separately.
float DistanceToLine(const Ray& ray, const Vector3& p) {
  Vector3 d = p - ray.origin;
  return Vector3(d - ray.direction * Vector3::Dot(d, ray.direction)).magnitude();
}

class CameraTest : public testsupport::EngineTest {
 protected:
  Camera* cam = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1080, 1920);
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  void TearDown() override {
    // Tests here resize the screen, and the size would otherwise carry over into whichever test
    // runs next.
    Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }
  // The run camera's kind of pose: above and behind, looking down the runway.
  void PlaceBehindAndAbove() {
    cam->transform().SetPosition(Vector3(1.0f, 8.0f, -9.0f));
    cam->transform().LookAt(Vector3(0.0f, 0.0f, 6.0f));
  }
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentreWithItsDistance) {
  cam->transform().SetPosition(Vector3(0, 1, 0));
  // The point shares the camera's x and y, so it falls on the middle of a 1080 by 1920 screen, and
  // z carries the distance of 12 in world units, not a 0 to 1 depth.
  Vector3 s = cam->WorldToScreenPoint(Vector3(0, 1, 12));
  EXPECT_TRUE(Near(s, Vector3(540.0f, 960.0f, 12.0f), 1e-3f));

  // The top edge of the view is half the vertical field of view up.
  float up = 12.0f * std::tan(30.0f * Mathf::Deg2Rad);
  // At distance 12 with a 60 degree vertical field of view, half the view is 12 * tan(30) = about
  // 6.93 high. The half width is that times the aspect of 0.5625, about 3.9.
  EXPECT_TRUE(Near(cam->WorldToViewportPoint(Vector3(0, 1 + up, 12)), Vector3(0.5f, 1.0f, 12.0f), 1e-4f));
  float right = up * cam->aspect();
  EXPECT_TRUE(Near(cam->WorldToViewportPoint(Vector3(right, 1, 12)), Vector3(1.0f, 0.5f, 12.0f), 1e-4f));
  EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenRoundTripsThroughWorldAndRays) {
  PlaceBehindAndAbove();
  // The points lie left, right, above and below the line of sight and at different distances, so a
  // swapped axis or a flipped sign cannot cancel out in the round trip.
  for (const Vector3& p : {Vector3(0, 0, 6), Vector3(-2.4f, 0.1f, 3), Vector3(3, 2, 40), Vector3(0.5f, -1, 0)}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), p, 1e-3f));
    // The z of the screen point is zeroed because the ray has to be found from the pixel alone,
    // without the distance that ScreenToWorldPoint relies on.
    Ray ray = cam->ScreenPointToRay(Vector3(s.x, s.y, 0.0f));
    EXPECT_LT(DistanceToLine(ray, p), 1e-3f) << "the ray through the pixel passes through the point";
    EXPECT_GT(Vector3::Dot(ray.direction, p - ray.origin), 0.0f) << "and towards it";
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane(), 1e-4f) << "from the near plane";
  }
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  PlaceBehindAndAbove();
  Vector3 p(2, 1, 10);
  // Takes the point through the view and projection matrices by hand. Dividing by w gives -1 to 1
  // across the view, and * 0.5 + 0.5 moves that to the 0 to 1 of viewport points. View-space z is
  // positive in front of the camera, so w equals z without a change of sign.
  glm::vec4 view = glm::mat4(cam->worldToCameraMatrix()) * glm::vec4(glm::vec3(p), 1.0f);
  glm::vec4 clip = glm::mat4(cam->projectionMatrix()) * view;
  Vector3 vp = cam->WorldToViewportPoint(p);
  EXPECT_NEAR(clip.w, view.z, 1e-4f) << "w is the distance along the view";
  EXPECT_NEAR(view.z, vp.z, 1e-4f);
  EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-5f);

  // Depth runs from -1 at the near plane to 1 at the far plane.
  auto depthAt = [&](float d) {
    // The point lies on the view axis at distance d, already in view space, so only the projection
    // matrix is applied.
    glm::vec4 c = glm::mat4(cam->projectionMatrix()) * glm::vec4(0, 0, d, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(depthAt(cam->nearClipPlane()), -1.0f, 1e-4f);
  EXPECT_NEAR(depthAt(cam->farClipPlane()), 1.0f, 1e-3f);
}

TEST_F(CameraTest, OrthographicViewKeepsParallelRays) {
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(4.0f);
  cam->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down
  cam->transform().SetPosition(Vector3(0, 20, 0));
  // The orthographic size is half the view height. Looking down from y = 20, the top of the screen
  // points along +z, so the top centre at distance 20 is on the ground at z = 4.
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint(Vector3(0.5f, 1.0f, 20.0f)), Vector3(0, 0, 4), 1e-4f));
  // Two viewport points far apart must give the same direction; under a perspective lens these
  // rays would spread.
  Ray a = cam->ViewportPointToRay(Vector3(0.1f, 0.2f, 0));
  Ray b = cam->ViewportPointToRay(Vector3(0.9f, 0.7f, 0));
  EXPECT_TRUE(Near(a.direction, Vector3::down, 1e-5f));
  EXPECT_TRUE(Near(b.direction, Vector3::down, 1e-5f));
  Vector3 s = cam->WorldToScreenPoint(Vector3(1, 0, -2));
  EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), Vector3(1, 0, -2), 1e-4f));
}

TEST_F(CameraTest, AspectFollowsTheScreenAndViewportUnlessSet) {
  Screen::SetSize(1080, 2340);
  EXPECT_NEAR(cam->aspect(), 1080.0f / 2340.0f, 1e-6f);
  // The viewport takes half the width, so 540 of the 1080 pixels count towards the aspect.
  cam->SetRect(Rect(0, 0, 0.5f, 1));
  EXPECT_NEAR(cam->aspect(), 540.0f / 2340.0f, 1e-6f);
  EXPECT_EQ(cam->pixelWidth(), 540);
  // A set aspect outlasts the screen resize that follows. After the reset it is derived again:
  // half of 100 pixels over 100 gives 0.5.
  cam->SetAspect(2.0f);
  Screen::SetSize(100, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  // Screen points are measured on the whole screen; the viewport is the camera's part of it.
  EXPECT_TRUE(Near(cam->ScreenToViewportPoint(Vector3(25, 50, 3)), Vector3(0.5f, 0.5f, 3), 1e-6f));
}

TEST_F(CameraTest, LensSettingsAreKeptInRange) {
  cam->SetFieldOfView(68.0f);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 68.0f);
  // Out-of-range angles are clamped, not refused: 500 becomes 179, just short of the 180 degrees
  // at which the tangent of the half angle has no finite value.
  cam->SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
  cam->SetNearClipPlane(-1.0f);
  EXPECT_GT(cam->nearClipPlane(), 0.0f);
  cam->SetCullingMask(1 << 5);
  EXPECT_TRUE(cam->DrawsLayer(5));
  EXPECT_FALSE(cam->DrawsLayer(0));
  // -1 has all 32 bits set, so even layer 31, held in the sign bit, is drawn.
  cam->SetCullingMask(-1);
  EXPECT_TRUE(cam->DrawsLayer(31));
}

class MainCameraTest : public testsupport::EngineTest {
 protected:
  static Camera* Make(const char* name, bool tagged) {
    GameObject* go = GameObject::Create(name);
    if (tagged) go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
  }
};

TEST_F(MainCameraTest, TheFirstEnabledTaggedCameraOnAnActiveObjectIsMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is older than the tagged ones, so it would win if the tag were not checked.
  Camera* ui = Make("ui", false);
  EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras never count";
  Camera* first = Make("first", true);
  Camera* second = Make("second", true);
  EXPECT_EQ(Camera::main(), first);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first) << "creation order, not enabling order";

  // The component stays enabled here; an inactive object is enough to rule its camera out.
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  second->gameObject().SetTag("MainCamera");

  // At this point first is still inactive, so destroying second leaves no candidate. A destroyed
  // camera left in the list would be returned here as a dangling pointer.
  Object::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, first}));
}

// Adding the component to an inactive object must not register the camera, so it is missing from
// the count as well as from main until SetActive.
TEST_F(MainCameraTest, ACameraOnAnObjectBuiltInactiveWaitsForActivation) {
  GameObject* go = GameObject::Create("cam");
  go->SetTag("MainCamera");
  go->SetActive(false);
  Camera* c = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
  go->SetActive(true);
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(MainCameraTest, AnEngineResetForgetsEveryCamera) {
  Make("cam", true);
  // Initialising again without destroying the object first shows that the camera list itself is
  // emptied.
  Engine::Init();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
