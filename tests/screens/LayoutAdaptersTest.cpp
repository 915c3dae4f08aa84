// The layout adapters: the override a device class picks, the canvas match by screen shape, and the
// canvas drawn through the interface camera.

#include "game/screens/LayoutAdapters.h"

#include <vector>

#include "core/LogCapture.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/camera/CameraController.h"
#include "screens/WidgetFixture.h"

using engine::Vector2;
using Main::DeviceType;
using Main::UIModule::AdaptativePositionSetter;
using Main::UIModule::CanvasScalerMatchModeEnforcer;
using Main::UIModule::MapCameraToCanvas;
using screenstest::RunFor;
using screenstest::RunUntil;

namespace {

// The screen size is global: hand the default back after each case.
class LayoutAdaptersTest : public screenstest::WidgetTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(1080, 1920);
    WidgetTest::TearDown();
  }
};

// The list with two entries for the tall class proves that the first one wins: (99, 99) must not
// appear. Neither list has an entry for the 3:4 class, so there the position laid out before must
// survive untouched.
TEST_F(LayoutAdaptersTest, PositionSetterTakesTheFirstOverrideOfTheDeviceClass) {
  const Vector2 laidOut{10.0f, 20.0f};
  const std::vector<AdaptativePositionSetter::PositionOverride> tallAndPhone = {
      {DeviceType::IPhone_9x20, {0.0f, -120.0f}},
      {DeviceType::IPhone_9x16, {0.0f, -60.0f}},
      {DeviceType::IPhone_9x20, {99.0f, 99.0f}},
  };
  const std::vector<AdaptativePositionSetter::PositionOverride> phoneOnly = {{DeviceType::IPhone_9x16, {5.0f, 5.0f}}};
  const struct {
    const char* name;
    int width, height;
    const std::vector<AdaptativePositionSetter::PositionOverride>* overrides;
    Vector2 expected;
  } cases[] = {
      {"9:19.5 takes its first entry", 1125, 2436, &tallAndPhone, {0.0f, -120.0f}},
      {"9:16", 1080, 1920, &tallAndPhone, {0.0f, -60.0f}},
      {"3:4 with no entry stays", 1536, 2048, &phoneOnly, laidOut},
      {"3:4 with all but its own", 1536, 2048, &tallAndPhone, laidOut},
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // The lambda sets both the starting position and the list. The result is read as soon as Place
    // returns, with no frame in between, so the override has to be in force by then and not a
    // frame later.
    auto* setter = Place<AdaptativePositionSetter>([&](AdaptativePositionSetter& s) {
      s.GetComponent<engine::RectTransform>()->SetAnchoredPosition(laidOut);
      s.positionOverrides = *c.overrides;
    });
    const Vector2 position = setter->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(position.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(position.y, c.expected.y) << c.name;
  }
}

// The match turns on width divided by height: 1080/1920 = 0.5625 and the wider rows give 1, the
// narrower rows 0.35. The device class has its own border: 1079 by 1920 (about 0.562) already
// matches at 0.35 yet is still the 9:16 class, while 1080 by 2160 (0.5) belongs to the tall one.
// Code that derived the match from the class would fail on that row.
TEST_F(LayoutAdaptersTest, CanvasMatchesHeightFromNineBySixteenAndMostlyWidthBelow) {
  const struct {
    const char* name;
    int width, height;
    float match;
    DeviceType device;
  } cases[] = {
      {"9:16", 1080, 1920, 1.0f, DeviceType::IPhone_9x16},
      {"9:19.5", 1125, 2436, 0.35f, DeviceType::IPhone_9x20},
      {"9:18", 1080, 2160, 0.35f, DeviceType::IPhone_9x20},
      {"just below 9:16", 1079, 1920, 0.35f, DeviceType::IPhone_9x16},
      {"3:4", 1536, 2048, 1.0f, DeviceType::IPad},
      {"landscape", 1920, 1080, 1.0f, DeviceType::IPad},
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    engine::GameObject* root = engine::GameObject::Create(c.name);
    // Built inactive and switched on when complete, so the enforcer finds its scaler on the object
    // as it wakes. The match is checked with no frame run, hence it must be set during activation.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<CanvasScalerMatchModeEnforcer>();
    root->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.name;
    EXPECT_EQ(Main::DeviceInfo::DeviceType(), c.device) << c.name;
  }
}

TEST_F(LayoutAdaptersTest, CanvasMatchEnforcerWithoutScalerSaysSo) {
  coretest::LogCapture log;
  Place<CanvasScalerMatchModeEnforcer>();
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(LayoutAdaptersTest, CanvasRendersThroughTheInterfaceCameraAtTwelveUnits) {
  coretest::LogCapture log;  // a controller without a run camera complains
  engine::GameObject* rig = engine::GameObject::Create("cameras");
  // The controller is completed while the rig is inactive, so its camera field is filled before it
  // wakes. The mapper gets no camera from the test; it can reach this one through the controller.
  rig->SetActive(false);
  auto* uiCamera = engine::GameObject::Create("ui-camera", &rig->transform())->AddComponent<engine::Camera>();
  rig->AddComponent<Main::CoreModule::CameraController>()->uICamera = uiCamera;
  rig->SetActive(true);

  engine::GameObject* root = engine::GameObject::Create("3d-screen");
  auto* screen = root->AddComponent<engine::Canvas>();
  root->AddComponent<MapCameraToCanvas>();
  EXPECT_EQ(screen->worldCamera(), nullptr) << "the canvas is mapped on start, not on wake";
  engine::Engine::RunFrame();
  EXPECT_EQ(screen->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(screen->worldCamera(), uiCamera);
  EXPECT_FLOAT_EQ(screen->planeDistance(), 12.0f);
}

}  // namespace
