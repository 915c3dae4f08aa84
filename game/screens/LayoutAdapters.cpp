/*
 * Three independent one-time adjustments: an element's position by device class, the canvas
 * scaler's match by screen aspect, and the canvas's render mode by the level's interface camera.
 * Each looks up what it needs on its own object and leaves the layout as it was when something is
 * missing.
 */
#include "game/screens/LayoutAdapters.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraController.h"

namespace Main::UIModule {

namespace {

constexpr float NineBySixteen = 9.0f / 16.0f;

}  // namespace

void AdaptativePositionSetter::Awake() {
  const DeviceType device = DeviceInfo::DeviceType();
  for (const PositionOverride& entry : positionOverrides) {
    // Only the first matching entry counts: the return below ends the search even if there is no
    // rectangle to move.
    if (entry.device != device) continue;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(entry.anchoredPosition);
    return;
  }
}

// A 1080 by 1920 screen is exactly 0.5625 and gets 1; 1080 by 2400 is 0.45 and gets 0.35.
float CanvasScalerMatchModeEnforcer::MatchFor(float aspect) { return aspect >= NineBySixteen ? 1.0f : TallScreenMatch; }

void CanvasScalerMatchModeEnforcer::Awake() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    engine::Log::Error("CanvasScalerMatchModeEnforcer on '" + name() + "' has no canvas scaler to set.");
    return;
  }
  const int height = engine::Screen::height();
  // A screen without height has no shape to fit; the reference layout's match serves it.
  const float aspect =
      height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : NineBySixteen;
  scaler->SetMatchWidthOrHeight(MatchFor(aspect));
}

void MapCameraToCanvas::Start() {
  auto* canvas = GetComponent<engine::Canvas>();
  auto* cameras = CoreModule::CameraController::Instance;
  // Everything is checked before the first setter, so the canvas is never left half switched to
  // camera rendering.
  if (!canvas || !cameras || !cameras->UICamera()) {
    engine::Log::Warning("MapCameraToCanvas on '" + name() + "' found no canvas or no interface camera.");
    return;
  }
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cameras->UICamera());
  canvas->SetPlaneDistance(PlaneDistance);
}

}  // namespace Main::UIModule
