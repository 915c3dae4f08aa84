/*
 * Renders a turning 3D model of a store item inside a rectangle of the interface. Awake builds a
 * separate stage with a rotator and an overlay camera, and enabling the component switches the
 * stage on and lends that camera to the canvas. Show stores the item and builds its model at once,
 * or on the next enabling if hidden; Build clears the old model, makes the new one and frames it.
 * LateUpdate then turns the rotator and keeps the camera's viewport on the rectangle.
 */
#include "game/screens/ItemPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/effects/treat/GlacetteHook.h"
#include "game/helpers/GameObjectExtensions.h"

namespace Main::UIModule {

using CoreModule::GlacetteType;
using CoreModule::ItemType;
using engine::Vector3;

namespace {

// Each preview takes its own place on the stage row, so no preview camera sees another's model.
float NextStageSlot() {
  // The counter only grows, so places 0, 100, 200 and so on are not reused, even after a preview
  // is destroyed.
  static int slots = 0;
  return 100.0f * static_cast<float>(slots++);
}

void SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

// Fills a column of rows with colour bands, each colour reaching up to its level. Two colours with
// levels 0.5 and 1 over five rows sample 0, 0.25, 0.5, 0.75 and 1, giving three rows of the first
// colour and two of the second. Levels must ascend; without colours or levels the rows stay white.
std::vector<engine::Color> ItemPreview::JuiceMapColors(const std::vector<engine::Color>& colors,
                                                       const std::vector<float>& levels, int resolution) {
  std::vector<engine::Color> rows(static_cast<size_t>(std::max(resolution, 0)), engine::Color::white);
  const size_t n = std::min(colors.size(), levels.size());
  if (n == 0) return rows;
  size_t band = 0;
  for (int i = 0; i < resolution; ++i) {
    const float t = resolution > 1 ? static_cast<float>(i) / static_cast<float>(resolution - 1) : 0.0f;
    // The search resumes at the current band, as the sample position only rises, and stopping at n
    // - 1 leaves the last colour for anything above the last level.
    for (size_t j = band; j + 1 < n; ++j)
      if (levels[j] < t) band = j + 1;
    rows[static_cast<size_t>(i)] = colors[band];
  }
  return rows;
}

// Gives every colour an equal share: four colours end at 0.25, 0.5, 0.75 and 1.
std::vector<float> ItemPreview::EqualLevels(size_t n) {
  std::vector<float> levels(n);
  for (size_t k = 0; k < n; ++k) levels[k] = static_cast<float>(k + 1) / static_cast<float>(n);
  return levels;
}

void ItemPreview::Awake() {
  const float slot = NextStageSlot();
  engine::GameObject* stageObject = engine::GameObject::Create("ItemPreviewStage");
  stageObject->transform().SetPosition(Vector3(slot, StageDepth, 0.0f));
  stage = stageObject;
  rotator = &engine::GameObject::Create("Rotator", &stageObject->transform())->transform();
  auto* camera = engine::GameObject::Create("PreviewCamera", &stageObject->transform())->AddComponent<engine::Camera>();
  // Drawn over the screen's canvas, never as a base view of its own.
  camera->SetRenderType(engine::CameraRenderType::Overlay);
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  // The camera draws this one layer only, so Build has to move each model onto it.
  camera->SetCullingMask(1 << PreviewLayer);
  camera->SetFieldOfView(fieldOfView);
  camera->SetNearClipPlane(0.1f);
  previewCamera = camera;
  // The stage stays off until OnEnable, so a hidden preview renders nothing.
  stageObject->SetActive(false);
}

void ItemPreview::OnEnable() {
  if (stage) stage->SetActive(true);
  if (engine::Canvas* canvas = engine::Canvas::Of(gameObject())) {
    canvas_ = canvas;
    // The canvas's earlier overlay camera is remembered before it is replaced, so OnDisable can
    // hand it back.
    replacedOverlay_ = canvas->overlayCamera();
    canvas->SetOverlayCamera(previewCamera.get());
    // A rectangle just shown has not been laid out yet; the camera must not draw its first frame astray.
    canvas->UpdateLayout();
  }
  FollowRectangle();
  if (pending_) Build();
}

void ItemPreview::OnDisable() {
  if (stage) stage->SetActive(false);
  // The old camera is restored only if this preview's camera is still in place; another owner may
  // have taken the canvas since.
  if (canvas_ && canvas_->overlayCamera() == previewCamera.get()) canvas_->SetOverlayCamera(replacedOverlay_.get());
  canvas_ = nullptr;
}

void ItemPreview::OnDestroy() {
  // The stage was created outside this object's hierarchy, so it would outlive the preview if not
  // destroyed here.
  if (stage) engine::Object::Destroy(stage.get());
}

void ItemPreview::LateUpdate() {
  // The angle wraps at 360 so it keeps its precision however long the preview is open.
  angle_ = std::fmod(angle_ + SpinSpeed * engine::Time::deltaTime(), 360.0f);
  if (rotator) rotator->SetLocalRotation(engine::Quaternion::AngleAxis(angle_, Vector3::up));
  FollowRectangle();
}

// The item is copied, and while the preview is hidden a later call replaces an earlier one, so
// only the last is built.
void ItemPreview::Show(const CoreModule::ItemInfo& item) {
  item_ = item;
  pending_ = true;
  if (isActiveAndEnabled()) Build();
}

void ItemPreview::Clear() {
  // A request still waiting is dropped too, even when there is no model to remove.
  pending_ = false;
  if (!showcaseObject) return;
  // Destroying waits for the frame's end; the old model must not show beside the new one meanwhile.
  showcaseObject->SetActive(false);
  engine::Object::Destroy(showcaseObject.get());
  showcaseObject = nullptr;
}

void ItemPreview::Build() {
  // This also resets the pending flag, so an item that cannot be built is not tried again on each
  // enabling.
  Clear();
  if (!rotator) return;
  angle_ = 0.0f;
  // Frame moves the rotator to centre a model, so that shift must be undone before the next one is
  // placed under it.
  rotator->SetLocalPositionAndRotation(Vector3::zero, engine::Quaternion::identity);
  engine::GameObject* model = item_.ItemType == ItemType::Glacette ? MakeGlacette(item_.Value)
                              : item_.ItemType == ItemType::Hand   ? MakeHand(item_.Value)
                                                                   : nullptr;
  if (!model) return;
  SetLayerRecursively(*model, PreviewLayer);
  showcaseObject = model;
  Frame();
  if (onModelMade) onModelMade(*model);
}

engine::GameObject* ItemPreview::MakeGlacette(int32_t id) {
  const CoreModule::GlacetteData* data = CoreModule::GlacettesDataDistributor::GetGlacetteData(id);
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(CoreModule::GlacettesDistributor::GlacettePrefabPath);
  if (!data || !prefab) {
    engine::Log::Error("Item preview: no treat " + std::to_string(id) + " or no treat template to show it with");
    return nullptr;
  }
  engine::GameObject* model = engine::Instantiate(*prefab, rotator.get());
  auto* glacette = model->GetComponent<CoreModule::Glacette>();
  CoreModule::GlacetteComponents* components = glacette ? glacette->GlacetteComponents() : nullptr;
  if (!components) return model;
  glacette->SetGlacetteData(data);
  glacette->Initialize(GlacetteType::Glacette);
  // A showcase is a still life: the treat's own behaviour and effects would restart its juice and
  // react to the run's events.
  for (CoreModule::GlacetteHook* hook : model->GetComponentsInChildren<CoreModule::GlacetteHook>(true))
    hook->SetEnabled(false);
  glacette->SetEnabled(false);
  // Shown as the frozen treat, out of its mold, in the colours the store lists it in.
  SetActive(components->MoldMeshRenderer(), false);
  SetActive(components->JuiceMeshRenderer(), false);
  engine::MeshRenderer* body = components->GetGlacetteMeshRenderer(GlacetteType::Glacette);
  SetActive(body, true);
  // The map is prepared before it is assigned below, because this call may replace the texture
  // object.
  UpdateJuiceMap(data->DisplayColors());
  if (body)
    if (auto material = body->material()) material->SetTexture("_JuiceMap", juiceMap);
  return model;
}

engine::GameObject* ItemPreview::MakeHand(int32_t id) {
  const CoreModule::HandData* data = CoreModule::HandsDataDistributor::GetHandData(id);
  const engine::Prefab* prefab = data ? data->Prefab() : nullptr;
  if (!prefab) {
    engine::Log::Error("Item preview: no hand " + std::to_string(id) + " or no template for it");
    return nullptr;
  }
  return engine::Instantiate(*prefab, rotator.get());
}

void ItemPreview::UpdateJuiceMap(const std::vector<engine::Color>& colors) {
  const int rows = std::max(juiceMapResolution, 1);
  // The texture is kept between items and made anew only when the row count changes.
  if (!juiceMap || juiceMap->height() != rows) {
    juiceMap = std::make_shared<engine::Texture2D>(1, rows, engine::TextureFormat::RGBA32, false);
    // Clamping keeps the top and bottom bands from bleeding into each other at the edges.
    juiceMap->SetWrapMode(engine::TextureWrapMode::Clamp);
  }
  juiceMap->SetPixels(JuiceMapColors(colors, EqualLevels(colors.size()), rows));
  juiceMap->Apply();
}

// Centres the model on the turning axis and backs the camera off until the whole model fits.
void ItemPreview::Frame() {
  bool any = false;
  engine::Bounds box;
  for (engine::Renderer* renderer : showcaseObject->GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = renderer->bounds();
    if (b.extents == Vector3::zero) continue;  // nothing drawn yet, e.g. a particle system at rest
    // The first real bounds start the box, so a default box does not count towards the size.
    if (!any) box = b;
    else box.Encapsulate(b);
    any = true;
  }
  const Vector3 axis = rotator->position();
  if (any) {
    const Vector3 offset = box.center - axis;
    // Sideways, the model moves relative to the rotator, which puts its centre on the turning
    // axis. Height is corrected on the rotator itself, since moving along the axis does not affect
    // the turn.
    showcaseObject->transform().SetPosition(showcaseObject->transform().position() - Vector3(offset.x, 0, offset.z));
    rotator->SetLocalPosition(rotator->localPosition() - Vector3(0, offset.y, 0));
  }
  // Half the box's diagonal is the radius of a sphere around it: extents 1, 2, 2 give 3. The
  // sphere holds the box at every angle of the turn, so the fit need not be redone while spinning.
  const float radius = any ? std::max(box.extents.magnitude(), 0.1f) : 1.0f;
  const float halfAngle = engine::Mathf::Deg2Rad * fieldOfView * 0.5f;
  // Dividing by the sine makes the sphere touch the edges of the view cone, and 5% is added as
  // margin. Radius 3 with a half angle of 30 degrees gives 6 × 1.05 = 6.3, and a far plane at
  // 12.3.
  const float distance = radius / std::sin(halfAngle) * 1.05f;
  const engine::Quaternion view = engine::Quaternion::Euler(viewPitch, 0.0f, 0.0f);
  const Vector3 centre = stage->transform().position();
  previewCamera->transform().SetPositionAndRotation(centre - view * Vector3::forward * distance, view);
  previewCamera->SetFarClipPlane(distance + radius * 2.0f);
}

void ItemPreview::FollowRectangle() {
  auto* rect = GetComponent<engine::RectTransform>();
  // A screen without width or height is skipped, as the division below would fail.
  if (!rect || !previewCamera || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return;
  const engine::Rect r = rect->ScreenRect();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The viewport is given in fractions of the screen: a left edge at 270 of 1080 pixels becomes
  // 0.25.
  previewCamera->SetRect(engine::Rect(r.x / w, r.y / h, r.width / w, r.height / h));
}

}  // namespace Main::UIModule
