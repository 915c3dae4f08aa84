#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/render/gl/FrameConvert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b;
};
Rgba Px(const Image& img, int x, int yFromBottom) {
  uint32_t p = img.At(x, img.height - 1 - yFromBottom);
  return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}

Camera* MakeCamera(const Vector3& at) {
  GameObject* go = GameObject::Create("Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition(at);
  return go->AddComponent<Camera>();
}

class FrameConvertTest : public testsupport::EngineTest {};

TEST_F(FrameConvertTest, RightAndUpOfTheViewStayRightAndUpOnScreen) {
  Screen::SetSize(100, 200);
  Camera* cam = MakeCamera(Vector3(0, 0, 0));
  glm::mat4 m = gl::WorldToClip(*cam);
  struct Case {
    Vector3 world;
    float ndcX, ndcY;  // signs expected
  } cases[] = {{{1, 0, 5}, 1, 0}, {{-1, 0, 5}, -1, 0}, {{0, 1, 5}, 0, 1}, {{0, -1, 5}, 0, -1}};
  for (const Case& c : cases) {
    Vector3 ndc = gl::ClipToNdc(m * glm::vec4(glm::vec3(c.world), 1.0f));
    if (c.ndcX != 0) {
      EXPECT_GT(ndc.x * c.ndcX, 0.0f) << c.world.x << "," << c.world.y;
    }
    if (c.ndcY != 0) {
      EXPECT_GT(ndc.y * c.ndcY, 0.0f) << c.world.x << "," << c.world.y;
    }
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
  // Agrees with the camera's own projection used by the game's screen look-ups.
  Vector3 screen = cam->WorldToScreenPoint(Vector3(1, 0.5f, 5));
  Vector3 ndc = gl::ClipToNdc(m * glm::vec4(1, 0.5f, 5, 1));
  EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 100.0f, screen.x, 1e-3f);
  EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 200.0f, screen.y, 1e-3f);
}

TEST_F(FrameConvertTest, FrontFacesStayClockwiseOnScreen) {
  Camera* cam = MakeCamera(Vector3(0, 0, -3));
  glm::mat4 m = gl::WorldToClip(*cam);
  auto quad = Primitives::Quad();  // faces -z, towards the camera
  const auto& v = quad->vertices();
  const auto& t = quad->triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 a = gl::ClipToNdc(m * glm::vec4(glm::vec3(v[t[i]]), 1));
    Vector3 b = gl::ClipToNdc(m * glm::vec4(glm::vec3(v[t[i + 1]]), 1));
    Vector3 c = gl::ClipToNdc(m * glm::vec4(glm::vec3(v[t[i + 2]]), 1));
    float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    EXPECT_LT(signedArea, 0.0f) << "triangle " << i / 3 << " must be clockwise (GL_CW front)";
  }
  EXPECT_EQ(gl::kFrontFaceClockwise, 0x0900u);
}

// A lit red box right of centre, a gradient sky and a green UI quad in the bottom-left corner.
class RenderSceneTest : public testsupport::EngineTest {
 protected:
  static constexpr int kW = 90, kH = 160;

  void SetUp() override {
    EngineTest::SetUp();
    RenderSettings::Reset();
    camera = MakeCamera(Vector3(0, 0, -6));
    sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_TopColor", Color(0.1f, 0.2f, 0.9f));
    sky->SetColor("_BottomColor", Color(0.1f, 0.2f, 0.9f));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(Vector3(0.2f, -0.5f, 1.0f));
    sun->AddComponent<Light>();

    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition(boxAt);
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    red = std::make_shared<Material>("Standard");
    red->SetColor(Color(1.0f, 0.05f, 0.05f));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  }

  void TearDown() override {
    RenderSettings::Reset();
    EngineTest::TearDown();
  }

  std::vector<UICanvasDraw> Canvas(std::shared_ptr<Texture2D> texture = nullptr) {
    UIDrawCommand quad;
    Color green(0.0f, 1.0f, 0.0f, 1.0f);
    quad.vertices = {{{0, 0}, {0, 0}, green}, {{20, 0}, {1, 0}, green}, {{20, 20}, {1, 1}, green}, {{0, 20}, {0, 1}, green}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    quad.texture = std::move(texture);
    UIDrawCommand clipped = quad;  // magenta, clipped to a rectangle beside it: must not show
    for (auto& v : clipped.vertices) v.color = Color(1, 0, 1, 1);
    clipped.clip = true;
    clipped.clipRect = Rect(60, 100, 10, 10);
    UICanvasDraw canvas;
    canvas.commands = {quad, clipped};
    return {canvas};
  }

  std::unique_ptr<RenderBackend> Offscreen() {
    std::string error;
    auto b = RenderBackend::Create({.kind = RenderBackendKind::Offscreen, .width = kW, .height = kH}, &error);
    return b;
  }

  Vector3 boxAt{1.2f, 0.0f, 0.0f};
  Camera* camera = nullptr;
  std::shared_ptr<Material> sky, red;
};

TEST_F(RenderSceneTest, OffscreenDrawsBoxSkyAndUiWherePlaced) {
  std::string error;
  auto backend = RenderBackend::Create({.kind = RenderBackendKind::Offscreen, .width = kW, .height = kH}, &error);
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
  EXPECT_EQ(Screen::width(), kW);
  EXPECT_EQ(Screen::height(), kH);

  gl::FrameStats stats = backend->Render(Canvas());
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_GE(stats.drawCalls, 3) << "sky, box, UI";
  Image img;
  ASSERT_TRUE(backend->ReadPixels(img));
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  Vector3 boxOnScreen = camera->WorldToScreenPoint(boxAt);
  ASSERT_GT(boxOnScreen.x, kW / 2.0f) << "+x lies right of centre";
  Rgba box = Px(img, static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y));
  EXPECT_GT(box.r, 60) << "lit red box";
  EXPECT_LT(box.g, box.r / 3);
  EXPECT_LT(box.b, box.r / 3);

  Rgba mirror = Px(img, kW - 1 - static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y));
  EXPECT_NEAR(mirror.b, 230, 6) << "sky on the left, where no box is";
  EXPECT_NEAR(mirror.r, 26, 6);

  Rgba ui = Px(img, 10, 10);
  EXPECT_EQ(ui.g, 255);
  EXPECT_EQ(ui.r, 0);
  Rgba clippedAway = Px(img, 10, 15);
  EXPECT_EQ(clippedAway.r, 0) << "a clipped command draws only inside its rectangle";
}

TEST_F(RenderSceneTest, ChangedTexturesAndMaterialsShowNextFrame) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  auto tex = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetPixel(0, 0, Color::white);
  tex->Apply();
  Image img;
  backend->Render(Canvas(tex));
  backend->ReadPixels(img);
  EXPECT_EQ(Px(img, 10, 10).g, 255);

  tex->SetPixel(0, 0, Color(0, 0, 0, 1));
  tex->Apply();
  red->SetColor(Color(0.05f, 0.05f, 1.0f));
  backend->Render(Canvas(tex));
  backend->ReadPixels(img);
  EXPECT_EQ(Px(img, 10, 10).g, 0) << "the texture's new version is uploaded";
  Vector3 p = camera->WorldToScreenPoint(boxAt);
  Rgba box = Px(img, static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GT(box.b, box.r * 2) << "the material's new colour is used";
}

TEST_F(RenderSceneTest, NoneBackendDrawsNothingAndKeepsState) {
  std::string error;
  auto backend = RenderBackend::Create({.kind = RenderBackendKind::None, .width = 300, .height = 500}, &error);
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->kind(), RenderBackendKind::None);
  EXPECT_EQ(Screen::width(), 300);
  uint64_t version = red->version();
  gl::FrameStats stats = backend->Render(Canvas());
  EXPECT_EQ(stats.drawCalls, 0);
  EXPECT_EQ(stats.cameras, 0);
  Image img;
  EXPECT_FALSE(backend->ReadPixels(img));
  EXPECT_TRUE(img.pixels.empty());
  EXPECT_EQ(red->version(), version);
  EXPECT_EQ(red->color().r, 1.0f);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_EQ(sky->GetColor("_TopColor").b, 0.9f);
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
