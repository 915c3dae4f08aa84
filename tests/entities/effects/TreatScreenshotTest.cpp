// One treat drawn offscreen after several changes: each change's colour shows on the part it belongs
// to, seen from in front of the treat.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/glacette/GlacetteFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/level/LevelInfo.h"
#include "game/effects/TreatShader.h"
#include "game/entities/stations/SauceStations.h"
#include "game/prefabs/HandPrefabs.h"

namespace {

using namespace Main::CoreModule;
using engine::Color;
using engine::Vector3;

// A colour by its hue and saturation: each channel over the brightest one, so lighting drops out.
Vector3 Shade(float r, float g, float b) {
  const float m = std::max({r, g, b, 1e-3f});
  return {r / m, g / m, b / m};
}
Vector3 Shade(const Color& c) { return Shade(c.r, c.g, c.b); }

class TreatScreenshotTest : public glacettetest::GlacetteTest {
 protected:
  static constexpr int W = 240, H = 320;

  void SetUp() override {
    GlacetteTest::SetUp();
    RegisterTreatShader();  // the game registers it with its scenes
    engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
    std::string error;
    backend =
        engine::RenderBackend::Create({.kind = engine::RenderBackendKind::Offscreen, .width = W, .height = H}, &error);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPositionAndRotation({0.0f, 2.2f, -3.0f}, engine::Quaternion::identity);
    camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetRotation(
        engine::Quaternion::Euler(20.0f, 10.0f, 0.0f));
  }

  // Runs a frame, draws it and returns where a point of the world lands in the image.
  Vector3 Draw(const Vector3& world) {
    engine::Engine::RunFrame();
    backend->Render();
    EXPECT_TRUE(backend->ReadPixels(image));
    return camera->WorldToScreenPoint(world);
  }
  // The image's pixel (x, y from the bottom left) as a shade.
  Vector3 ShadeAt(int x, int y) const {
    const uint32_t v = image.At(x, H - 1 - y);
    return Shade(static_cast<float>(v & 0xFF), static_cast<float>((v >> 8) & 0xFF),
                 static_cast<float>((v >> 16) & 0xFF));
  }

  // What the camera shows at a point of the world, as a shade.
  Vector3 ShownAt(const Vector3& world) {
    const Vector3 p = Draw(world);
    return ShadeAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // The share of the pixels around a point of the world (a box of half-size r pixels) near a shade.
  float ShareNear(const Vector3& world, int r, const Vector3& shade) {
    const Vector3 p = Draw(world);
    int near = 0, all = 0;
    for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
      for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
        if (x < 0 || y < 0 || x >= W || y >= H) continue;
        ++all;
        if (Vector3::Distance(ShadeAt(x, y), shade) < 0.2f) ++near;
      }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
  }

  std::unique_ptr<engine::RenderBackend> backend;
  engine::Camera* camera = nullptr;
  engine::FrameImage image;
};

TEST_F(TreatScreenshotTest, ItsJuiceShowsThroughTheMouldAndWhenFrozenAndThenTheSauceOverIt) {
  const Vector3 body = treat->transform().position() + Vector3(0.0f, 2.06f, 0.0f);
  const Vector3 top = body + Vector3(0.0f, 0.45f, 0.0f);
  treat->Initialize(GlacetteType::Glacette);
  constexpr int32_t JuiceID = 12;  // one of the palette's fixed, strongly coloured entries
  const Color juice = LevelInfo::Instance->LevelColors()[JuiceID];
  const Color chocolate = SauceDispenser::GetSauceColor(Sauce::Chocolate);
  const Vector3 empty = ShownAt(body);
  treat->AddJuice(JuiceID);
  engine::Engine::RunFrames(20);
  const Vector3 liquid = ShownAt(body);
  EXPECT_LT(Vector3::Distance(liquid, Shade(juice)), Vector3::Distance(empty, Shade(juice)))
      << "the juice shows through the mould";

  treat->Freeze();
  engine::Engine::RunFrames(45);
  const Vector3 frozen = ShownAt(body);
  EXPECT_LT(Vector3::Distance(frozen, Shade(juice)), Vector3::Distance(frozen, Shade(chocolate)))
      << "the frozen body takes its juice's colour";

  treat->AddSauce(Sauce::Chocolate);
  engine::Engine::RunFrames(45);
  const Vector3 sauced = ShownAt(top);
  EXPECT_LT(Vector3::Distance(sauced, Shade(chocolate)), Vector3::Distance(sauced, Shade(juice)))
      << "the sauce covers the frozen treat's top";
  const Vector3 below = ShownAt(body - Vector3(0.0f, 0.3f, 0.0f));
  EXPECT_LT(Vector3::Distance(below, Shade(juice)), Vector3::Distance(below, Shade(chocolate)))
      << "the sauce leaves the lower body in its juice's colour";
}

// The last two dressings must not hide behind the others: the ornament sits on the body's top, and the
// stamp is printed over the sauce.
TEST_F(TreatScreenshotTest, TheOrnamentSitsOnTheTopAndTheStampShowsOverTheSauce) {
  Main::Prefabs::RegisterOrnamentPrefabs();
  const Vector3 body = treat->transform().position() + Vector3(0.0f, 2.06f, 0.0f);
  treat->Initialize(GlacetteType::Glacette);
  treat->AddJuice(12);
  treat->Freeze();
  treat->AddSauce(Sauce::Chocolate);
  engine::Engine::RunFrames(45);

  const Vector3 cherry = Shade(0.85f, 0.05f, 0.1f);
  treat->InsertOrnament(Ornament::Cherry);
  engine::Engine::RunFrames(2);
  const auto* parts = treat->GetComponent<GlacetteComponents>();
  const float top = parts->GetGlacetteMeshRenderer(GlacetteType::Glacette)->bounds().max().y;
  const Vector3 fruit = parts->OrnamentAnchor()->position() + Vector3(0.0f, 0.2f, 0.0f);
  EXPECT_NEAR(fruit.y - 0.2f, top, 0.1f) << "the ornament stands on the body's top";
  EXPECT_GT(ShareNear(fruit, 4, cherry), 0.5f) << "the cherry shows";

  const Vector3 heart = Shade(0.95f, 0.2f, 0.4f);
  const Vector3 coat(body.x, top - 0.2f, body.z);
  const float before = ShareNear(coat, 12, heart);
  treat->AddBombTexture(TextureBombsDataDistributor::GetTextureBombData(TextureBomb::Heart)->Texture());
  engine::Engine::RunFrames(30);
  EXPECT_GT(ShareNear(coat, 12, heart), before + 0.2f) << "the hearts show over the chocolate";
}

}  // namespace
