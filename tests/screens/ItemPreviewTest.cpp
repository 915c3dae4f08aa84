// The turning item preview: the colour bands of a treat's map, the template each kind of item is shown
// with, its turn, and the camera it lends the screen's canvas only while it shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/Hand.h"
#include "game/effects/TreatShader.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "game/prefabs/ItemPreviewPrefabs.h"
#include "game/screens/ItemPreview.h"
#include "game/services/PromptUI.h"
#include "services/ServicesTestFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::UIModule::ItemPreview;

// Checks a preview that shows an item as a turning model on a layer of its own, drawn by a camera
// the canvas borrows while the panel is visible. Show takes the item; the preview builds its model
// under the Rotator and, for a treat, paints the colours into a map texture. This first test needs
// no scene: it feeds colours to the map function and checks the rows. The others build the screen
// in SetUp, and the last one reads back drawn pixels.
TEST(ItemPreviewJuiceMap, DisplayColoursBecomeEqualBandsWithBoundaryRowsInTheLowerBand) {
  const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1);
  struct Case {
    const char* name;
    std::vector<Color> colors;
    int resolution;
    // Row i stands at i / (resolution - 1). Of 32 rows, 10/31 is below a third and 11/31 above, so
    // the second band starts at 11. Of 64, 21/63 is the third itself and stays in the lower band,
    // so the second starts at 22.
    std::vector<int> firstRowOfBand;  // where each band starts
  };
  const std::vector<Case> cases = {
      {"three colours, 32 rows", {a, b, c}, 32, {0, 11, 21}},
      {"three colours, 64 rows (21/63 is exactly a third)", {a, b, c}, 64, {0, 22, 43}},
      {"two colours, 32 rows", {a, b}, 32, {0, 16}},
      {"one colour", {a}, 32, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<Color> rows =
        ItemPreview::JuiceMapColors(k.colors, ItemPreview::EqualLevels(k.colors.size()), k.resolution);
    ASSERT_EQ(rows.size(), static_cast<size_t>(k.resolution));
    for (int i = 0; i < k.resolution; ++i) {
      // Ends at the last band whose first row is not past i.
      size_t band = 0;
      while (band + 1 < k.firstRowOfBand.size() && i >= k.firstRowOfBand[band + 1]) ++band;
      EXPECT_EQ(rows[static_cast<size_t>(i)], k.colors[band]) << "row " << i;
    }
  }
}

class ItemPreviewTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // As wide as the canvas reference, so in these tests a canvas unit is one pixel.
    engine::Screen::SetSize(1080, 1920);
    // The templates are registered before a Show asks for them.
    Main::Prefabs::RegisterGlacettePrefab();
    Main::Prefabs::RegisterHandPrefabs();
    screen = GameObject::Create("Screen");
    canvas = Main::Services::PromptUI::MakeCanvas(*screen, 10);
    panel = GameObject::Create("Panel", &screen->transform());
    preview = Main::Prefabs::CreateItemPreview(*panel, "Preview", engine::Vector2(0, 0), engine::Vector2(600, 600));
    engine::Engine::RunFrame();
  }

  // Takes inactive children too: the preview camera draws a single layer, so a part switched on
  // later would be missing if it had been left on another.
  static void ExpectOnPreviewLayer(const GameObject& model) {
    for (engine::Transform* t : model.GetComponentsInChildren<engine::Transform>(true))
      EXPECT_EQ(t->gameObject().layer(), ItemPreview::PreviewLayer) << t->gameObject().name();
  }

  GameObject* screen = nullptr;
  engine::Canvas* canvas = nullptr;
  GameObject* panel = nullptr;
  ItemPreview* preview = nullptr;
};

TEST_F(ItemPreviewTest, ATreatIsTheTreatTemplateMadeAsThatTreatAndShownFrozenInItsColours) {
  preview->Show(ItemInfo{ItemType::Glacette, 3});
  GameObject* model = preview->ShowcaseObject();
  ASSERT_NE(model, nullptr);
  // The turn is given to the rotator, so a model hung elsewhere would stand still.
  EXPECT_EQ(model->transform().parent(), preview->Rotator());
  auto* glacette = model->GetComponent<Main::CoreModule::Glacette>();
  ASSERT_NE(glacette, nullptr);
  const auto* data = Main::CoreModule::GlacettesDataDistributor::GetGlacetteData(3);
  EXPECT_EQ(glacette->GlacetteData(), data);
  EXPECT_FALSE(glacette->enabled()) << "a still life: the treat does not react to the run";
  ExpectOnPreviewLayer(*model);

  auto* components = glacette->GlacetteComponents();
  engine::MeshRenderer* body = components->GetGlacetteMeshRenderer(Main::CoreModule::GlacetteType::Glacette);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->gameObject().activeInHierarchy());
  EXPECT_FALSE(components->MoldMeshRenderer()->gameObject().activeInHierarchy());
  EXPECT_EQ(body->material()->GetTexture("_JuiceMap"), preview->JuiceMap());
  // Two frames give the treat time to start, when it could put a map of its own in place of the
  // preview's.
  engine::Engine::RunFrames(2);
  EXPECT_EQ(body->material()->GetTexture("_JuiceMap"), preview->JuiceMap()) << "kept once the treat has started";
  const std::vector<Color> expected = ItemPreview::JuiceMapColors(
      data->DisplayColors(), ItemPreview::EqualLevels(data->DisplayColors().size()), preview->juiceMapResolution);
  EXPECT_EQ(preview->JuiceMap()->GetPixels(), expected);
}

TEST_F(ItemPreviewTest, AHandIsItsStylesTemplateAndReplacesTheModelBefore) {
  preview->Show(ItemInfo{ItemType::Glacette, 1});
  GameObject* treat = preview->ShowcaseObject();
  preview->Show(ItemInfo{ItemType::Hand, 2});
  // Checked before a frame runs: destroying is deferred, so the old model has to be switched off
  // at once.
  EXPECT_FALSE(treat->activeSelf()) << "the old model never shows beside the new one";
  GameObject* model = preview->ShowcaseObject();
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->GetComponent<Main::CoreModule::Hand>(), nullptr);
  ExpectOnPreviewLayer(*model);
  engine::Engine::RunFrame();
  // Searches inactive objects as well, so a treat that was merely hidden would be found.
  EXPECT_TRUE(engine::FindObjectsOfType<Main::CoreModule::Glacette>(true).empty());

  preview->Show(ItemInfo{ItemType::Coins, 100});
  EXPECT_EQ(preview->ShowcaseObject(), nullptr) << "coins have no model";
}

TEST_F(ItemPreviewTest, ItTurnsClockwiseAndLendsItsCameraOnlyWhileShown) {
  preview->Show(ItemInfo{ItemType::Hand, 1});
  engine::Camera* camera = preview->PreviewCamera();
  EXPECT_EQ(canvas->overlayCamera(), camera);
  EXPECT_EQ(camera->renderType(), engine::CameraRenderType::Overlay);
  // A mask of one bit: the camera sees the preview layer and nothing else.
  EXPECT_EQ(camera->cullingMask(), 1 << ItemPreview::PreviewLayer);
  EXPECT_FLOAT_EQ(camera->rect().width, 600.0f / 1080.0f) << "the camera draws over the preview's rectangle";

  engine::Engine::RunFrames(30);
  // Turning about up leaves y alone, so x and z settle it. 30 frames make -126 degrees, 4.2 a
  // frame.
  const engine::Vector3 turned = preview->Rotator()->localRotation() * engine::Vector3::forward;
  const engine::Vector3 expected =
      engine::Quaternion::AngleAxis(-126.0f, engine::Vector3::up) * engine::Vector3::forward;
  EXPECT_NEAR(turned.x, expected.x, 1e-3f);
  EXPECT_NEAR(turned.z, expected.z, 1e-3f);

  // The panel is switched off, not the preview itself, so the camera must be given back when a
  // parent hides it.
  panel->SetActive(false);
  EXPECT_EQ(canvas->overlayCamera(), nullptr);
  EXPECT_FALSE(camera->isActiveAndEnabled());
  panel->SetActive(true);
  EXPECT_EQ(canvas->overlayCamera(), camera);
}

TEST_F(ItemPreviewTest, AnItemGivenWhileHiddenIsMadeWhenShown) {
  panel->SetActive(false);
  preview->Show(ItemInfo{ItemType::Hand, 1});
  // The item is remembered but not built; showing the panel builds it without a second Show.
  EXPECT_EQ(preview->ShowcaseObject(), nullptr);
  panel->SetActive(true);
  EXPECT_NE(preview->ShowcaseObject(), nullptr);
}

// Drawn offscreen over an opaque panel: the model shows inside the preview's rectangle and nothing of
// the stage leaks outside it.
TEST_F(ItemPreviewTest, TheModelDrawsOverThePanelInsideItsRectangleOnly) {
  // The same 9:16 shape as the 1080 by 1920 screen at a quarter of its width and height, so the
  // layout keeps its proportions.
  constexpr int W = 270, H = 480;
  std::string error;
  auto backend =
      engine::RenderBackend::Create({.kind = engine::RenderBackendKind::Offscreen, .width = W, .height = H}, &error);
  if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
  engine::Screen::SetSize(W, H);
  Main::CoreModule::RegisterTreatShader();
  Main::Services::PromptUI::Backdrop(*screen, "Backdrop", Color(0.2f, 0.2f, 0.8f, 1.0f));
  GameObject::Create("Sun")->AddComponent<engine::Light>();
  engine::Canvas::ForceUpdateCanvases();  // as the last frame's drawing would have, at the new size
  preview->Show(ItemInfo{ItemType::Glacette, 3});
  engine::Engine::RunFrames(2);
  backend->Render();
  engine::FrameImage image;
  ASSERT_TRUE(backend->ReadPixels(image));
  // The backdrop's 0.2 and 0.8 are 51 and 204 of 255. A pixel differs when red, the low byte, or
  // blue, the third, is more than 12 off, which leaves room for rounding; green is not looked at.
  const auto differs = [&](int x, int y) {
    const uint32_t v = image.At(x, y);
    return std::abs(static_cast<int>(v & 0xFF) - 51) > 12 || std::abs(static_cast<int>((v >> 16) & 0xFF) - 204) > 12;
  };
  // The preview's square in pixels, from the 1080-wide reference the panel is laid out in.
  const int half = static_cast<int>(600.0f / 1080.0f * W / 2.0f);
  int inside = 0, outside = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (differs(x, y)) ++(std::abs(x - W / 2) < half && std::abs(y - H / 2) < half ? inside : outside);
  // The half side is 600 / 1080 * 270 / 2 = 75 pixels, so more than 1406 pixels in the square must
  // differ from the backdrop.
  EXPECT_GT(inside, half * half / 4) << "the treat covers a good part of its square";
  EXPECT_EQ(outside, 0);
}

}  // namespace
