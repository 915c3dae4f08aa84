#pragma once
// A view into the scene: lens, clearing, layers, draw order and the conversions between world,
// viewport (0..1 from the bottom-left) and screen pixels (from the bottom-left). Camera space is
// left-handed like the world: the camera looks along its own +z, and a point's z there is its distance
// along the view. Scale on the camera's transform is ignored.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
/// A base camera renders on its own; an overlay camera draws over the base camera that stacks it.
enum class CameraRenderType { Base, Overlay };

class Camera final : public Behaviour {
 public:
  /// The first enabled camera (in creation order) on an active object tagged "MainCamera"; null when none.
  static Camera* main();
  /// Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  /// Vertical, in degrees, kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  /// A non-positive distance is logged and replaced by 0.01.
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);

  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  /// Layer bits drawn (-1: all).
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask_) >> layer) & 1u);
  }
  /// Cameras draw in rising depth order.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraRenderType renderType() const { return renderType_; }
  void SetRenderType(CameraRenderType type) { renderType_ = type; }

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  /// Half the vertical size of the view in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  /// Width over height: the pixel rectangle's unless set.
  float aspect() const;
  void SetAspect(float aspect);
  /// Back to following the screen.
  void ResetAspect() { aspectSet_ = false; }
  /// Normalised viewport rectangle on the screen (default the whole screen).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  /// Camera space to clip space (depth -1..1 from near to far); w is the view distance in perspective.
  Matrix4x4 projectionMatrix() const;
  /// World to camera space (+z forward).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  /// x, y in 0..1 of the viewport; z the distance along the view.
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  /// x, y in pixels from the bottom-left of the screen; z the distance along the view.
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  /// z is the distance along the view at which the world point lies.
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  /// From the near plane through the point (z is ignored).
  Ray ViewportPointToRay(const Vector3& position) const;
  Ray ScreenPointToRay(const Vector3& position) const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask_ = -1;
  float depth_ = 0.0f;
  CameraRenderType renderType_ = CameraRenderType::Base;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
