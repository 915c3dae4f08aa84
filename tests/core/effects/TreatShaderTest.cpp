// The treat shader as the game registers it, drawn offscreen: it must build, look like a standard
// material until an effect sets its properties, and cut the treat off above its fill level.

#include "game/effects/TreatShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A unit box right of a camera six units away, on a dark background, in a small offscreen target.
class TreatShaderTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderSettings::Reset();
    std::string error;
    // Create gives no backend and fills error where the machine can't make the context. GTEST_SKIP
    // returns from SetUp at that point, so camera, box and renderer stay null and the test body
    // doesn't run.
    backend = RenderBackend::Create({.kind = RenderBackendKind::Offscreen, .width = 90, .height = 160}, &error);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    Main::CoreModule::RegisterTreatShader();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(Vector3(0, 0, -6));
    camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(Vector3(0.2f, -0.5f, 1.0f));
    sun->AddComponent<Light>();
    box = GameObject::Create("Box");
    box->transform().SetPosition(Vector3(1.2f, 0, 0));
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    renderer = box->AddComponent<MeshRenderer>();
  }

  void TearDown() override {
    RenderSettings::Reset();
    EngineTest::TearDown();
  }

  // Each call puts a new material on the box, so a property set in one case can't carry over into
  // the next.
  std::shared_ptr<Material> Made(const char* shader) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(Color(0.9f, 0.4f, 0.5f));
    renderer->SetSharedMaterial(m);
    return m;
  }

  FrameImage Draw() {
    backend->Render({});
    FrameImage img;
    EXPECT_TRUE(backend->ReadPixels(img));
    return img;
  }

  // The frame's pixel where the box's front face shows the given local height.
  uint32_t FrontAt(const FrameImage& img, float localY) {
    // The camera looks along +z from z = -6, so local z = -0.5 is the face turned towards it.
    Vector3 p = camera->WorldToScreenPoint(box->transform().TransformPoint(Vector3(0, localY, -0.5f)));
    // Screen y counts up from the bottom while image rows count down from the top, so the row is
    // mirrored: in a 160-high frame, screen y 80 is row 79.
    return img.At(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  }

  std::unique_ptr<RenderBackend> backend;
  Camera* camera = nullptr;
  GameObject* box = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(TreatShaderTest, BuildsAndDrawsLikeAStandardMaterialUntilAnEffectSetsItsProperties) {
  coretest::LogCapture log;
  Made("Standard");
  FrameImage standard = Draw();
  Made(Main::CoreModule::TreatShaderName);
  FrameImage treat = Draw();
  // The message is evaluated on failure alone, so front() isn't called on an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  // Two frames showing nothing but the opaque black clear colour would also compare equal; this
  // makes sure the match below is about a drawn box.
  ASSERT_NE(FrontAt(standard, 0.0f), 0xFF000000u) << "the box is in view";
  EXPECT_EQ(treat.pixels, standard.pixels);
}

TEST_F(TreatShaderTest, FillAmountCutsTheTreatOffAboveItsLevel) {
  const uint32_t background = 0xFF000000u;
  struct Case {
    const char* name;
    // Empty means the property is not set on the material, which must then draw whole; a fill of 0
    // must draw nothing.
    std::optional<float> fill;
    bool lowerShows, upperShows;
  } cases[] = {
      {"no fill property: whole", {}, true, true},
      {"full", 1.0f, true, true},
      {"half: the top half is gone", 0.5f, true, false},
      {"empty: nothing", 0.0f, false, false},
  };
  for (const Case& c : cases) {
    auto m = Made(Main::CoreModule::TreatShaderName);
    if (c.fill) m->SetFloat("_FillAmount", *c.fill);
    FrameImage img = Draw();
    // The box spans local heights -0.5 to 0.5, so samples at -0.3 and 0.3 stay clear of its edges
    // and of the middle, where a half fill cuts.
    EXPECT_EQ(FrontAt(img, -0.3f) != background, c.lowerShows) << c.name;
    EXPECT_EQ(FrontAt(img, 0.3f) != background, c.upperShows) << c.name;
  }
}

}  // namespace
