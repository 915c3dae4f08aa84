#pragma once
// A turning preview of a treat or a hand over its own rectangle of the screen: the item's own template
// (the treat template made as that catalogue treat and shown frozen in its display colours, or the hand
// template of that style) on a stage far below the world, drawn over the screen's canvas by a camera
// of the preview's own. Nothing is made until it is shown; the reward window and the store use it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/save/ItemInfo.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Texture2D;
class Transform;
}  // namespace engine

namespace Main::UIModule {

class ItemPreview : public engine::Behaviour {
 public:
  /// The layer the showcased models are put on; only the preview camera draws it.
  static constexpr int PreviewLayer = 5;
  /// Degrees per second about the model's up axis: clockwise seen from above.
  static constexpr float SpinSpeed = -0.35f * 360.0f;
  /// Far below anything a level builds, so the world camera never sees the stage.
  static constexpr float StageDepth = -5000.0f;

  /// Rows of the treat's colour map.
  int juiceMapResolution = 32;
  float fieldOfView = 30.0f;
  /// Degrees the camera looks down on the model.
  float viewPitch = 12.0f;
  /// Called with each model once it is made and framed: the store's treats tab recolours its treat.
  std::function<void(engine::GameObject& model)> onModelMade;

  /// Replaces the model with that item's (coins show nothing); made at once when shown, else when the
  /// preview is next enabled.
  void Show(const CoreModule::ItemInfo& item);
  /// Removes the model.
  void Clear();

  /// The model instance, or null.
  engine::GameObject* ShowcaseObject() const { return showcaseObject.get(); }
  engine::Transform* Rotator() const { return rotator.get(); }
  engine::Camera* PreviewCamera() const { return previewCamera.get(); }
  /// The treat model's colour map (1 texel wide), made on first use.
  const std::shared_ptr<engine::Texture2D>& JuiceMap() const { return juiceMap; }

  /// Colours c in bands by rising levels l (both n long): row i of r takes c[k] for the first k whose
  /// level is not below i / (r - 1), so a row on a boundary stays in the lower band.
  static std::vector<engine::Color> JuiceMapColors(const std::vector<engine::Color>& colors,
                                                   const std::vector<float>& levels, int resolution);
  /// The levels of n equal bands: 1/n, 2/n, ... 1.
  static std::vector<float> EqualLevels(size_t n);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  engine::GameObject* MakeGlacette(int32_t id);
  engine::GameObject* MakeHand(int32_t id);
  void UpdateJuiceMap(const std::vector<engine::Color>& colors);
  void Frame();
  void FollowRectangle();

  CoreModule::ItemInfo item_;
  bool pending_ = false;
  float angle_ = 0.0f;
  engine::Ref<engine::GameObject> stage;
  engine::Ref<engine::Transform> rotator;
  engine::Ref<engine::Camera> previewCamera;
  engine::Ref<engine::GameObject> showcaseObject;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Camera> replacedOverlay_;
  std::shared_ptr<engine::Texture2D> juiceMap;
};

}  // namespace Main::UIModule
