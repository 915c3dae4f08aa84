/*
 * Checks what reaches the screen, first through the projection maths alone and then by drawing
 * small scenes offscreen and reading single pixels back. The scene fixtures build on one another:
 * a lit box under a plain sky, the same box drawn by a registered program, and labels with the box
 * hidden. A frame goes from scene objects and canvas draws through Render to ReadPixels, and Px
 * then looks up a pixel with y counted from the bottom. Tests that draw are skipped where no
 * offscreen context can be made. Render settings, the screen size and registered programs are
 * global, so the order of setup and teardown matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/render/gl/FrameConvert.h"
#include "engine/render/gl/TextMeshGeometry.h"
#include "engine/render/gl/ViewVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b;
};
// The image stores its top row first while screen points count y from the bottom, so the row is
// flipped: in a frame 160 high, y 10 reads row 149. Red is the lowest byte and alpha is dropped,
// so 0x00FF8000 gives r 0, g 128, b 255. Nothing is clamped here; callers must stay inside the
// image.
Rgba Px(const FrameImage& img, int x, int yFromBottom) {
  uint32_t p = img.At(x, img.height - 1 - yFromBottom);
  return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}

// The tag matters as well as the component: a later test expects Camera::main() to return the
// camera made here.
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
  // The camera looks along +z, so the points lie at z 5, one step off its axis in each direction.
  // A zero means that axis is not checked.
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
  // Maps -1..1 onto the 100 pixels of width, so an x of 0.2 becomes pixel 60. The height does the
  // same with 200, which would expose swapped axes or a lost aspect ratio.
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
    // Twice the signed area of the triangle, with y pointing up, is negative for clockwise
    // corners: (0,0), (0,1), (1,0) gives 0 * 0 - 1 * 1 = -1. A mirrored projection would turn the
    // sign and have the front faces culled.
    float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    EXPECT_LT(signedArea, 0.0f) << "triangle " << i / 3 << " must be clockwise (GL_CW front)";
  }
  EXPECT_EQ(gl::kFrontFaceClockwise, 0x0900u);
}

TEST_F(FrameConvertTest, ViewVolumeRefusesOnlyBoxesWhollyOutside) {
  Screen::SetSize(100, 200);
  Camera* cam = MakeCamera(Vector3(0, 0, 0));  // looks along +z
  cam->SetNearClipPlane(0.5f);
  cam->SetFarClipPlane(50.0f);
  glm::mat4 m = gl::WorldToClip(*cam);
  // Half the height and width of the view at depth 10, where most boxes stand. The width is half
  // the height because the screen is 100 by 200; at a field of view of 60 degrees they are about
  // 5.77 and 2.89.
  const float halfH = 10.0f * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad), halfW = halfH * 0.5f;
  gl::ViewVolume volume(m), widened(m, glm::vec2(0.1f, 0.1f));
  // The two "just past" boxes begin 0.1 beyond the edge, so only the widened volume may see them.
  // They are 0.1 deep on purpose: at 60 degrees the right one starts at x 2.99, and a box one unit
  // deep would reach depth 10.5, where the view is already 3.03 wide to that side and the plain
  // volume would see it too.
  struct Case {
    const char* name;
    Vector3 centre, size;
    bool seen, seenWidened;
  } cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true, true},
      {"around the camera", {0, 0, 0}, {4, 4, 4}, true, true},
      {"behind the camera", {0, 0, -5}, {1, 1, 1}, false, false},
      {"between the camera and the near plane", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, false, false},
      {"past the far plane", {0, 0, 60}, {1, 1, 1}, false, false},
      {"across the far plane", {0, 0, 50}, {1, 1, 1}, true, true},
      {"across the left edge", {-halfW, 0, 10}, {1, 1, 1}, true, true},
      {"far off to the right", {halfW * 4.0f, 0, 10}, {1, 1, 1}, false, false},
      {"just past the right edge", {halfW + 0.6f, 0, 10}, {1, 1, 0.1f}, false, true},
      {"just above the top", {0, halfH + 0.6f, 10}, {1, 1, 0.1f}, false, true},
      {"below the bottom", {0, -halfH * 3.0f, 10}, {1, 1, 1}, false, false},
  };
  for (const Case& c : cases) {
    Bounds box(c.centre, c.size);
    EXPECT_EQ(volume.Sees(box), c.seen) << c.name;
    EXPECT_EQ(widened.Sees(box), c.seenWidened) << c.name << ", widened";
  }
}

// A lit red box right of centre, a gradient sky and a green UI quad in the bottom-left corner.
class RenderSceneTest : public testsupport::EngineTest {
 protected:
  static constexpr int kW = 90, kH = 160;

  void SetUp() override {
    EngineTest::SetUp();
    // Clears settings an earlier test may have left, since they are not part of the scene the base
    // fixture sets up.
    RenderSettings::Reset();
    camera = MakeCamera(Vector3(0, 0, -6));
    sky = std::make_shared<Material>("Skybox/Gradient");
    // Top and bottom share one colour so that the sky is the same at each height: 0.1, 0.2 and 0.9
    // times 255 give 26, 51 and 230, the numbers the pixel checks below compare with.
    sky->SetColor("_TopColor", Color(0.1f, 0.2f, 0.9f));
    sky->SetColor("_BottomColor", Color(0.1f, 0.2f, 0.9f));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(Vector3(0.2f, -0.5f, 1.0f));
    sun->AddComponent<Light>();

    box = GameObject::Create("Box");
    box->transform().SetPosition(boxAt);
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    red = std::make_shared<Material>("Standard");
    red->SetColor(Color(1.0f, 0.05f, 0.05f));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  }

  void TearDown() override {
    // Runs before the base teardown, in the reverse order of SetUp, so the global settings let go
    // of this test's sky first.
    RenderSettings::Reset();
    EngineTest::TearDown();
  }

  // One canvas with a green quad over the bottom-left 20 by 20 pixels, whose centre (10, 10) is
  // the usual probe. The vertex colour multiplies the texture, so only the texture's green channel
  // can show. The magenta copy comes second: if its clip rectangle were ignored it would cover the
  // green and the probe would read red 255.
  std::vector<UICanvasDraw> Canvas(std::shared_ptr<Texture2D> texture = nullptr) {
    UIDrawCommand quad;
    Color green(0.0f, 1.0f, 0.0f, 1.0f);
    quad.vertices = {
        {{0, 0}, {0, 0}, green}, {{20, 0}, {1, 0}, green}, {{20, 20}, {1, 1}, green}, {{0, 20}, {0, 1}, green}};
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

  // Gives null when no context can be made, and drops the message, so each caller has to test the
  // result and skip. Creating the backend also sets Screen to kW by kH, so screen points must be
  // looked up after this call.
  std::unique_ptr<RenderBackend> Offscreen() {
    std::string error;
    auto b = RenderBackend::Create({.kind = RenderBackendKind::Offscreen, .width = kW, .height = kH}, &error);
    return b;
  }

  // Off centre so that a mirrored picture is noticed. At six units from a 60 degree camera one
  // world unit is about 23 pixels, which puts the box near column 72 of 90.
  Vector3 boxAt{1.2f, 0.0f, 0.0f};
  Camera* camera = nullptr;
  GameObject* box = nullptr;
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
  FrameImage img;
  ASSERT_TRUE(backend->ReadPixels(img));
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  Vector3 boxOnScreen = camera->WorldToScreenPoint(boxAt);
  ASSERT_GT(boxOnScreen.x, kW / 2.0f) << "+x lies right of centre";
  Rgba box = Px(img, static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y));
  EXPECT_GT(box.r, 60) << "lit red box";
  EXPECT_LT(box.g, box.r / 3);
  EXPECT_LT(box.b, box.r / 3);

  // The column reflected about the middle, about 17 for a box at 72. A frame flipped left to right
  // would show the box here; at mid-height the probe is also well clear of the UI quad.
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
  FrameImage img;
  backend->Render(Canvas(tex));
  backend->ReadPixels(img);
  EXPECT_EQ(Px(img, 10, 10).g, 255);

  // The texture object stays the same and only its content changes, so a backend that recognised
  // textures by identity alone would draw white again. The black is opaque: with alpha 0 the sky's
  // green of 51 would show instead of 0.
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

TEST_F(RenderSceneTest, APaintedTextureLeavesTheCpuOnceUploadedAndAWrittenOneStays) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  // The pixel comes from a function and not from SetPixel, which is the difference this test is
  // about. Multiplied by the quad's green, (255, 128, 255) is drawn as (0, 128, 0).
  auto painted = std::make_shared<Texture2D>(
      1, 1, [](std::vector<Color32>& px, int, int) { px[0] = Color32(255, 128, 255, 255); });
  painted->SetFilterMode(FilterMode::Point);
  painted->Apply();
  FrameImage img;
  backend->Render(Canvas(painted));
  backend->ReadPixels(img);
  EXPECT_NEAR(Px(img, 10, 10).g, 128, 1) << "the painted picture is drawn";
  EXPECT_FALSE(painted->hasPixels()) << "the GPU holds it now";

  // Here the test wrote the pixel itself, so the upload must not take it away.
  auto written = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
  written->SetPixel(0, 0, Color::white);
  written->Apply();
  backend->Render(Canvas(written));
  EXPECT_TRUE(written->hasPixels()) << "the game may read or rewrite its own pixels";
}

TEST_F(RenderSceneTest, AGeneratedMeshLeavesTheCpuOnceUploadedAndAnEditedOneStays) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  GameObject* edited = GameObject::Create("Edited");
  edited->transform().SetPosition(Vector3(-1.2f, 0.0f, 0.0f));
  auto own = std::make_shared<Mesh>(*Primitives::Box());
  // Writing colours makes the copy a mesh of the game's own, which must keep its streams after
  // upload. The array needs one colour for each vertex.
  own->SetColors(std::vector<Color>(static_cast<size_t>(own->vertexCount()), Color::white));
  edited->AddComponent<MeshFilter>()->SetSharedMesh(own);
  edited->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  backend->Render(Canvas());
  EXPECT_FALSE(Primitives::Box()->hasStreams()) << "the GPU holds the shared box now";
  EXPECT_TRUE(own->hasStreams()) << "the game may read or rewrite its own mesh";
  // The count must still be answered once the shared box has given up its streams.
  EXPECT_EQ(Primitives::Box()->vertexCount(), own->vertexCount());
}

TEST_F(RenderSceneTest, AnAlphaTextureDrawsAsWhiteWithItsCoverageAndKeepsNoColourCopy) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  FrameImage img;
  // Both kinds of texture go through the same steps, so a difference in the result can come only
  // from how the texture stores its pixel. Apply comes before Render so that the frame draws the
  // new content.
  auto drawn = [&](std::shared_ptr<Texture2D> texture) {
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    backend->Render(Canvas(texture));
    backend->ReadPixels(img);
    return Px(img, 10, 10);
  };
  // Nothing drawn, a partial blend and full cover. The expected pixel is taken from a white RGBA
  // texture with the same alpha, so the test holds no blend result of its own.
  for (uint8_t coverage : {0, 96, 255}) {
    auto rgba = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    rgba->SetPixels32({Color32(255, 255, 255, coverage)});
    Rgba want = drawn(rgba);
    auto alpha = std::make_shared<AlphaTexture2D>(1, 1);
    alpha->SetCoverage(0, 0, 1, 1, {coverage});
    Rgba got = drawn(alpha);
    EXPECT_EQ(got.r, want.r) << int(coverage);
    EXPECT_EQ(got.g, want.g) << int(coverage);
    EXPECT_EQ(got.b, want.b) << int(coverage);
    EXPECT_FALSE(alpha->hasPixels()) << "the GPU holds the one channel";
  }

  // Colours the game writes into it are drawn as written.
  auto alpha = std::make_shared<AlphaTexture2D>(1, 1);
  // Opaque black cannot be expressed as white with coverage. If the colour were reduced to its
  // alpha of 1 the quad would come out fully green, 255 instead of 0.
  alpha->SetPixel(0, 0, Color(0, 0, 0, 1));
  EXPECT_EQ(drawn(alpha).g, 0);
  EXPECT_TRUE(alpha->hasPixels());
}

TEST_F(RenderSceneTest, MeshesOutOfViewAreSkippedUnlessTheirProgramMovesVertices) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  // No canvas is passed, so the count holds only scene draws and can be compared between frames.
  const int inView = backend->Render({}).drawCalls;
  box->transform().SetPosition(Vector3(40.0f, 0.0f, 0.0f));
  EXPECT_EQ(backend->Render({}).drawCalls, inView - 1) << "the box out of view is not drawn";

  // A vertex hook that carries the mesh back to where it was: its bounds no longer say where it draws.
  ShaderRegistry::Register(
      {.name = "Test/Carried Back",
       .sources = LitSurfaceSources("void SurfaceVertex(inout vec3 p, inout vec3 n) { p.x -= 38.8; }\n", ""),
       .queue = ShaderQueue::Opaque});
  // The object stays at x 40, but the hook draws it at 40 - 38.8 = 1.2, which is boxAt.x, so the
  // pixel is looked up at the box's old place. Skipping by bounds alone would leave only sky
  // there.
  auto carried = std::make_shared<Material>("Test/Carried Back");
  carried->SetColor(Color(1.0f, 0.05f, 0.05f));
  box->GetComponent<MeshRenderer>()->SetSharedMaterial(carried);
  backend->Render({});
  FrameImage img;
  ASSERT_TRUE(backend->ReadPixels(img));
  Vector3 p = camera->WorldToScreenPoint(boxAt);
  Rgba shown = Px(img, static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GT(shown.r, 60) << "drawn where its program puts it";
  EXPECT_LT(shown.b, shown.r / 3);
}

TEST_F(RenderSceneTest, WhatLiesJustInsideTheFarPlaneShowsOverTheSky) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  // A wide slab whose front face is within a hair of the far plane, where depths crowd towards 1.
  camera->SetFarClipPlane(20.0f);
  // The far plane is at z -6 + 20 = 14. The slab is centred at 13.96 and 0.02 thick, so its front
  // face is at 13.95, only 0.05 inside; a sky that won against such depths would hide it.
  box->transform().SetPosition(Vector3(0.0f, 0.0f, -6.0f + 19.96f));
  box->transform().SetLocalScale(Vector3(8.0f, 8.0f, 0.02f));
  backend->Render({});
  FrameImage img;
  ASSERT_TRUE(backend->ReadPixels(img));
  Rgba centre = Px(img, kW / 2, kH / 2);
  EXPECT_GT(centre.r, 60) << "the slab, not the sky";
  EXPECT_LT(centre.b, centre.r / 3);
}

TEST_F(RenderSceneTest, OutlineShellsShowWhileOnAndBlendOnlyWhenTranslucent) {
  auto backend = Offscreen();
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  auto* outliner = camera->gameObject().AddComponent<OutlineRenderer>();
  auto* outlined = box->AddComponent<Outlinable>();
  // Layer 2 is bit 2 of the camera's mask, value 4, which is the one bit the third case clears.
  outlined->SetOutlineLayer(2);
  // Just right of the box's right edge (its front face's, the outermost on screen): inside the shell.
  Vector3 edge = camera->WorldToScreenPoint(Vector3(boxAt.x + 0.5f, 0.0f, -0.5f));
  // The translucent case is an even mix of green and the sky (26, 51, 230): red 26 / 2 = 13, green
  // (255 + 51) / 2 = 153, blue 230 / 2 = 115. Where no shell is drawn, the bare sky is expected.
  struct Case {
    const char* name;
    Color front;
    uint32_t mask;
    bool enabled;
    Rgba expected;
  } cases[] = {
      {"opaque colour", Color(0, 1, 0, 1), ~0u, true, {0, 255, 0}},
      {"translucent colour over the sky", Color(0, 1, 0, 0.5f), ~0u, true, {13, 153, 115}},
      {"layer not in the camera's mask", Color(0, 1, 0, 1), ~0u & ~(1u << 2), true, {26, 51, 230}},
      {"outline switched off", Color(0, 1, 0, 1), ~0u, false, {26, 51, 230}},
  };
  for (const Case& c : cases) {
    outlined->SetFrontColor(c.front);
    outliner->SetOutlineLayerMask(c.mask);
    outlined->SetEnabled(c.enabled);
    backend->Render({});
    FrameImage img;
    ASSERT_TRUE(backend->ReadPixels(img));
    // Two pixels right of the box, clear of its own red. With a 60 degree camera the edge falls in
    // column 87, so this reads column 89, the last of the 90; moving the box or the probe further
    // right would leave the image.
    Rgba got = Px(img, static_cast<int>(edge.x) + 2, static_cast<int>(edge.y));
    EXPECT_NEAR(got.r, c.expected.r, 2) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 2) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 2) << c.name;
  }

  // The last case left the outline switched off. It has to be on again before counting, or
  // withShell would lack the shell's draw and the difference below would be 1, not 2.
  outlined->SetEnabled(true);
  outlined->SetFrontColor(Color(0, 1, 0, 1));
  outliner->SetOutlineLayerMask(~0u);
  const int withShell = backend->Render({}).drawCalls;
  box->transform().SetPosition(Vector3(40.0f, 0.0f, 0.0f));
  EXPECT_EQ(backend->Render({}).drawCalls, withShell - 2) << "neither the box nor its shell is drawn out of view";
}

TEST_F(RenderSceneTest, NoneBackendDrawsNothingAndKeepsState) {
  std::string error;
  // Needs no graphics context, so failing to create it is a test failure and not a reason to skip.
  // It still has to set the screen size, which layout and projection read.
  auto backend = RenderBackend::Create({.kind = RenderBackendKind::None, .width = 300, .height = 500}, &error);
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->kind(), RenderBackendKind::None);
  EXPECT_EQ(Screen::width(), 300);
  // Remembered to show that Render leaves the material unmodified, since a changed version would
  // mean something had written to it.
  uint64_t version = red->version();
  gl::FrameStats stats = backend->Render(Canvas());
  EXPECT_EQ(stats.drawCalls, 0);
  EXPECT_EQ(stats.cameras, 0);
  FrameImage img;
  EXPECT_FALSE(backend->ReadPixels(img));
  EXPECT_TRUE(img.pixels.empty());
  EXPECT_EQ(red->version(), version);
  EXPECT_EQ(red->color().r, 1.0f);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_EQ(sky->GetColor("_TopColor").b, 0.9f);
  EXPECT_EQ(Camera::main(), camera);
}

// A program registered after the backend exists, drawing the box with nothing but its own properties.
class GameProgramTest : public RenderSceneTest {
 protected:
  // uModel and uViewProj are missing from the property table in Register, so the renderer itself
  // has to supply them under exactly these names.
  static constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";
  // An absent stamp shows as blue through its flag; the main texture keeps unit 0.
  static constexpr const char* kFragment = R"(#version 330 core
uniform float uGain;
uniform vec4 uTint;
uniform sampler2D uStamp;
uniform float uHasStamp;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
out vec4 fragColor;
void main() {
  vec3 stamp = uHasStamp > 0.5 ? texture(uStamp, vec2(0.5)).rgb : vec3(0.0, 0.0, 1.0);
  vec3 main = uHasMainTex > 0.5 ? texture(uMainTex, vec2(0.5)).rgb : vec3(1.0);
  fragColor = vec4(uTint.rgb * stamp * main * uGain, 1.0);
}
)";

  void SetUp() override {
    RenderSceneTest::SetUp();
    backend = Offscreen();
    // Skipping here also keeps the test body from running, so the tests of this fixture use the
    // backend without checking it.
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    Register(kFragment);
    material = std::make_shared<Material>(kName);
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
  }

  // Each row ties a material property to its uniform; the last field names the flag telling the
  // shader whether a texture is set. The main texture is not listed, yet its uniforms must still
  // be filled. Calling this again replaces the program under the same name, which also lets SetUp
  // undo what an earlier test registered.
  static void Register(const char* fragment) {
    using Type = ShaderProperty::Type;
    ShaderRegistry::Register({.name = kName,
                              .sources = {kVertex, fragment},
                              .properties = {{"_Gain", "uGain", Type::Float, ""},
                                             {"_Tint", "uTint", Type::Color, ""},
                                             {"_Stamp", "uStamp", Type::Texture, "uHasStamp"}},
                              .queue = ShaderQueue::Opaque});
  }

  // A single texel with point filtering reads back as exactly this colour wherever it is sampled.
  // Without Apply the written pixel would not be ready for upload.
  static std::shared_ptr<Texture2D> Pixel(const Color& c) {
    auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    t->SetFilterMode(FilterMode::Point);
    t->SetPixel(0, 0, c);
    t->Apply();
    return t;
  }

  // Draws one new frame per call, so calling it twice also tests what happens on a second frame.
  // It uses EXPECT because the fatal ASSERT macros need a function returning void.
  Rgba BoxPixel() {
    backend->Render({});
    FrameImage img;
    EXPECT_TRUE(backend->ReadPixels(img));
    Vector3 p = camera->WorldToScreenPoint(boxAt);
    return Px(img, static_cast<int>(p.x), static_cast<int>(p.y));
  }

  static constexpr const char* kName = "Test/Bound Properties";
  std::unique_ptr<RenderBackend> backend;
  std::shared_ptr<Material> material;
};

TEST_F(GameProgramTest, FloatColourAndTexturePropertiesReachTheirUniforms) {
  // An empty optional leaves the property unset. In the two-texture row stamp and main multiply to
  // 0.2, 0.5 and 0.6, that is 51, 128 and 153; if both samplers read the stamp, the squares would
  // give about 10, 255 and 92.
  struct Case {
    const char* name;
    std::optional<float> gain;
    Color tint;
    std::optional<Color> stamp, main;
    Rgba expected;
  } cases[] = {
      {"absent texture clears its flag", 1.0f, Color::white, {}, {}, {0, 0, 255}},
      {"float scales", 0.5f, Color::white, Color::white, {}, {128, 128, 128}},
      {"colour tints", 1.0f, Color(1.0f, 0.5f, 0.0f), Color::white, {}, {255, 128, 0}},
      {"texture on its own unit beside the main one",
       1.0f,
       Color::white,
       Color(0.2f, 1.0f, 0.6f),
       Color(1.0f, 0.5f, 1.0f),
       {51, 128, 153}},
      {"unset float reads zero", {}, Color::white, Color::white, {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new material for each case, because values set by one row would otherwise remain where the
    // next leaves them unset.
    material = std::make_shared<Material>(kName);
    if (c.gain) material->SetFloat("_Gain", *c.gain);
    material->SetColor("_Tint", c.tint);
    if (c.stamp) material->SetTexture("_Stamp", Pixel(*c.stamp));
    if (c.main) material->SetMainTexture(Pixel(*c.main));
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    Rgba got = BoxPixel();
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
  }
}

TEST_F(GameProgramTest, RegisteringTheNameAgainDrawsTheNewSourcesNextFrame) {
  material->SetFloat("_Gain", 1.0f);
  material->SetTexture("_Stamp", Pixel(Color::white));
  EXPECT_EQ(BoxPixel().g, 255);
  // The new fragment shader uses none of the declared properties, so their uniforms no longer
  // exist in the program and setting them must do no harm. The material is the same object as
  // before: only the registration changes, turning white into magenta.
  Register("#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n");
  Rgba p = BoxPixel();
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.b, 255);
}

TEST_F(GameProgramTest, AProgramThatDoesNotBuildIsLoggedAndItsMaterialsDrawLit) {
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view text) {
    if (level == Log::Level::Error) errors.emplace_back(text);
  });
  Register("#version 330 core\nvoid main() { this is not glsl; }\n");
  material->SetColor(Color(1.0f, 0.05f, 0.05f));
  Rgba box = BoxPixel();
  // A second frame with the same broken program, needed for the check that the error is logged
  // only once.
  BoxPixel();
  // The observer holds a reference to the local vector, so it is removed before the ASSERT below,
  // which can leave the test early.
  Log::SetObserver({});
  EXPECT_GT(box.r, 60) << "lit red, as a standard material of that colour";
  EXPECT_LT(box.g, box.r / 3);
  ASSERT_EQ(errors.size(), 1u) << "logged once, not every frame";
  EXPECT_NE(errors[0].find(kName), std::string::npos);
  Register(kFragment);  // leave the name drawable for the other tests
}

// Real labels: an interface Text on a canvas (through ui::CollectDrawLists) and a 3D TextMesh.
class LabelSceneTest : public RenderSceneTest {
 protected:
  void SetUp() override {
    RenderSceneTest::SetUp();
    box->SetActive(false);  // only the sky behind the labels
    // The backend comes before the canvas because it sets the screen to kW by kH, the size on
    // which Rect bases its positions.
    backend = Offscreen();
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    ASSERT_TRUE(Font::Default()->hasFace()) << "the game's font (or DejaVu Sans) must be installed: scripts/deps";
    canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();  // no scaler: canvas units are pixels
  }

  // A child rectangle of the canvas, centred at pixel (x, y).
  RectTransform* Rect(const char* name, float x, float y, Vector2 size) {
    auto* rt = GameObject::Create(name, &canvas->transform())->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    // Anchored positions count from the middle of the canvas: pixel (45, 30) of the 90 by 160
    // frame becomes (0, -50).
    rt->SetAnchoredPosition(Vector2(x - kW / 2.0f, y - kH / 2.0f));
    return rt;
  }

  Text* Label(const char* text, Color color, float x, float y) {
    auto* t = Rect("Label", x, y, Vector2(80, 30))->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(24);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
  }

  FrameImage Draw() {
    std::vector<UICanvasDraw> draws;
    // Gathers the draws from the canvases in the scene on each call, so changes to labels or
    // images since the last frame are included.
    ui::CollectDrawLists(draws);
    backend->Render(draws);
    FrameImage img;
    EXPECT_TRUE(backend->ReadPixels(img));
    return img;
  }

  // Screen pixels of a text's measured bounds (canvas units are pixels here).
  engine::Rect ScreenBounds(Text* t) {
    // The qualified name is needed because the fixture's own Rect function hides the type inside
    // this class.
    engine::Rect b = t->textBounds();
    // Only the lower-left corner is transformed and the size is taken over as it is, which holds
    // for labels that are neither scaled nor rotated.
    Vector3 p = t->transform().TransformPoint(Vector3(b.x, b.y, 0));
    return engine::Rect(p.x, p.y, b.width, b.height);
  }

  template <class Pred>
  static std::vector<std::pair<int, int>> Where(const FrameImage& img, Pred pred) {
    // Collects x and y in the convention of Px, y from the bottom, so they compare directly with
    // ScreenBounds and WorldToScreenPoint.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (pred(Px(img, x, y))) out.emplace_back(x, y);
    return out;
  }
  // The sky (26, 51, 230) fails on red and on blue. Glyph edges blended halfway into it fail as
  // well, so what is counted is mostly the solid strokes.
  static bool Reddish(Rgba p) { return p.r > 180 && p.g < 100 && p.b < 100; }
  static bool Yellowish(Rgba p) { return p.r > 180 && p.g > 180 && p.b < 120; }

  std::unique_ptr<RenderBackend> backend;
  engine::Canvas* canvas = nullptr;
};

TEST_F(LabelSceneTest, UiTextDrawsItsColourInsideItsMeasuredBounds) {
  FrameImage before = Draw();
  Text* text = Label("HH", Color(1, 0.1f, 0.1f), 45, 30);
  FrameImage img = Draw();
  engine::Rect b = ScreenBounds(text);
  ASSERT_GT(b.width, 10.0f);
  auto red = Where(img, Reddish);
  EXPECT_GT(red.size(), 30u) << "glyph strokes in the label's colour";
  for (auto [x, y] : red) {
    EXPECT_TRUE(x >= b.xMin() - 1 && x <= b.xMax() + 1 && y >= b.yMin() - 1 && y <= b.yMax() + 1)
        << "red pixel at " << x << "," << y << " outside the measured bounds";
  }
  int changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) changed += before.At(x, y) != img.At(x, y);
  EXPECT_GE(changed, static_cast<int>(red.size())) << "text pixels differ from the background";
  Rgba inGap = Px(img, static_cast<int>(b.xMin() + b.width / 2), static_cast<int>(b.yMax() - 1));
  EXPECT_GT(inGap.b, 200) << "between the two letters' tops the sky shows through";
}

TEST_F(LabelSceneTest, TextMeshDrawsCentredOnItsAnchorAndHidesWithItsObject) {
  // Left of and above the centre, so a label that ignored its object's position would miss the
  // anchor check.
  Vector3 at(-0.8f, 1.6f, 0.0f);
  GameObject* go = GameObject::Create("Label3D");
  go->transform().SetPosition(at);
  auto* label = go->AddComponent<TextMesh>();
  label->SetText("HH");
  label->SetFontSize(20);
  label->SetCharacterSize(0.5f);
  label->SetAnchor(TextAnchor::MiddleCenter);
  label->SetColor(Color(1, 1, 0));
  FrameImage img = Draw();
  auto yellow = Where(img, Yellowish);
  ASSERT_GT(yellow.size(), 40u) << "the label is drawn in its colour";
  // The bounds start inside out, so the first yellow pixel sets all four.
  int minX = kW, maxX = 0, minY = kH, maxY = 0;
  for (auto [x, y] : yellow)
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  Vector3 p = camera->WorldToScreenPoint(at);
  EXPECT_NEAR((minX + maxX) / 2.0f, p.x, 2.5f) << "centred on the anchor";
  EXPECT_LT(minY, p.y);
  EXPECT_GT(maxY, p.y);
  // Font size 20 times character size 0.5 times the units per point gives the em in world units,
  // and 160 / (12 * tan 30) is about 23 pixels per unit. The 1.5 em for two letters is an
  // estimate, hence the wide tolerance of 8 pixels.
  EXPECT_NEAR(maxX - minX,
              1.5f * 20 * 0.5f * gl::kTextMeshUnitsPerPoint * (kH / (2 * 6 * std::tan(Mathf::Deg2Rad * 30))), 8.0f)
      << "two H's of one unit's em, at six units from a 60 degree camera";

  // Seen from behind it still shows (mirrored); switched off it does not.
  go->transform().SetEulerAngles(Vector3(0, 180, 0));
  EXPECT_GT(Where(Draw(), Yellowish).size(), 40u);
  label->SetEnabled(false);
  EXPECT_TRUE(Where(Draw(), Yellowish).empty());
  // Switched on again first, so that the last check depends on the inactive object alone.
  label->SetEnabled(true);
  go->SetActive(false);
  EXPECT_TRUE(Where(Draw(), Yellowish).empty());
}

TEST_F(LabelSceneTest, ImageMaterialGradientAndShine) {
  // The material of this image is not asked for until after the first frame, because that frame
  // checks how an image without one is drawn.
  auto* plain = Rect("Plain", 20, 80, Vector2(30, 100))->gameObject().AddComponent<engine::Image>();
  auto* tinted = Rect("Gradient", 65, 80, Vector2(30, 100))->gameObject().AddComponent<engine::Image>();
  tinted->material().SetColor("_TopColor", Color(1, 0, 0));
  tinted->material().SetColor("_BottomColor", Color(0, 0, 1));
  FrameImage img = Draw();
  // The image covers y 30 to 130, so both probes lie 5 pixels inside an end. An even gradient is
  // 95 percent of the near colour there, about 242 against 13, well within the limits of 200 and
  // 50.
  Rgba top = Px(img, 65, 125), bottom = Px(img, 65, 35);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 50);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 50);
  Rgba plainTop = Px(img, 20, 125);
  EXPECT_EQ(plainTop.r, 255) << "an image without a material is drawn as it always was";
  EXPECT_EQ(plainTop.b, 255);

  // A grey image: the band lies across the middle at 0.5 and is off the image at 0.
  plain->SetColor(Color(0.3f, 0.3f, 0.3f));
  plain->material().SetFloat("_ShineProgress", 0.0f);
  Rgba centreOff = Px(Draw(), 20, 80);
  plain->material().SetFloat("_ShineProgress", 0.5f);
  img = Draw();
  // The corner probe is 3 pixels inside the image, which starts at (5, 30). It must keep the plain
  // grey, 0.3 * 255 or about 77, which shows that the highlight is a band and not a brightening of
  // the whole image.
  Rgba centreOn = Px(img, 20, 80), corner = Px(img, 8, 33);
  EXPECT_NEAR(centreOff.r, 77, 3);
  EXPECT_GT(centreOn.r, centreOff.r + 60) << "the highlight band crosses the centre";
  EXPECT_NEAR(corner.r, 77, 3) << "and not the bottom-left corner";
}

TEST_F(LabelSceneTest, UnderlayColourDrawsASoftEdgeAroundTheGlyphs) {
  Text* text = Label("HH", Color(1, 0.1f, 0.1f), 45, 30);
  // Sky and label colour both add up to about 307, and so does any mix of them, so smoothed glyph
  // edges can never fall below 150. Only the black underlay can.
  auto dark = [](Rgba p) { return p.r + p.g + p.b < 150; };
  FrameImage img = Draw();
  EXPECT_TRUE(Where(img, dark).empty()) << "red on blue sky has no dark pixel";
  // Kept for the last check: an underlay drawn over the glyphs would darken them and lower this
  // count.
  size_t redBefore = Where(img, Reddish).size();

  text->fontMaterial().SetColor("_UnderlayColor", Color(0, 0, 0, 1));
  img = Draw();
  auto shadow = Where(img, dark);
  EXPECT_GT(shadow.size(), 20u);
  engine::Rect b = ScreenBounds(text);
  for (auto [x, y] : shadow) {
    // The underlay may spread beyond the glyphs, so it gets 5 pixels of room where the text itself
    // was allowed 1.
    EXPECT_TRUE(x >= b.xMin() - 5 && x <= b.xMax() + 5 && y >= b.yMin() - 5 && y <= b.yMax() + 5)
        << "underlay at " << x << "," << y << " strays from the text";
  }
  EXPECT_NEAR(static_cast<double>(Where(img, Reddish).size()), static_cast<double>(redBefore), redBefore * 0.2)
      << "the glyphs stay on top";
}

}  // namespace
