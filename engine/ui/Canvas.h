#pragma once
// Screen-space interface roots and the components that shape what they draw and hit: the scaler,
// groups (alpha, interactable, raycast blocking) and rectangular masks.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class LayoutGroup;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

/// A screen-space root; canvases draw after the world in ascending sortOrder. Its object needs a
/// RectTransform (added when missing) which always covers the screen.
class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The camera a ScreenSpaceCamera canvas is drawn through; null when none.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* cam);
  /// Distance from worldCamera at which the canvas plane sits (ScreenSpaceCamera).
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  /// A camera that draws 3D objects (layer 5 by default) over this canvas; null if none.
  Camera* overlayCamera() const;
  void SetOverlayCamera(Camera* cam);

  /// Canvas units to pixels, from the scaler on the same object (1 without one).
  float scaleFactor() const;
  /// Size of the canvas in canvas units.
  Vector2 size() const;
  RectTransform& rectTransform() const;
  /// The root canvas above (or on) an object; null outside any canvas.
  static Canvas* Of(const GameObject& go);

  /// Active canvases, ascending sort order (creation order among equals).
  static std::vector<Canvas*> ActiveCanvases();
  /// Applies screen size, scaler and layout groups to every active canvas now.
  static void ForceUpdateCanvases();
  /// This canvas only.
  void UpdateLayout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float planeDistance_ = 100.0f;
  Ref<Camera> worldCamera_;
  Ref<Camera> overlayCamera_;
  uint64_t order_ = 0;
  std::vector<LayoutGroup*> layoutGroups_;  // kept to reuse its storage
};

/// Sizes a canvas from the screen: at ScaleWithScreenSize, canvas units follow the reference
/// resolution blended between width (match 0) and height (match 1) on a log scale.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  const Vector2& referenceResolution() const { return reference_; }
  void SetReferenceResolution(const Vector2& r) { reference_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
  /// For ConstantPixelSize.
  float scaleFactor() const { return constantScale_; }
  void SetScaleFactor(float s) { constantScale_ = s > 0.0f ? s : 1.0f; }

  /// The factor for a screen of that size in pixels.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
};

/// Alpha and input switches for a subtree; nested groups multiply alpha and AND the switches
/// unless ignoreParentGroups.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParent_; }
  void SetIgnoreParentGroups(bool v) { ignoreParent_ = v; }

  /// The combined state of the groups above (and on) an object.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Effective(const GameObject& go);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParent_ = false;
};

/// Clips what its children draw, and where they can be hit, to its own rectangle's pixel bounds.
class RectMask2D final : public Component {};

}  // namespace engine
