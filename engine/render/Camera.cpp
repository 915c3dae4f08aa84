/*
 * Keeps a shared list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the list, which main and the other static queries read. Screen
 * conversions are built on the viewport ones, and those rest on the camera's transform and lens.
 * The pixel rectangle is worked out from the current screen size at each call, so a resize needs
 * no notification.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Enabled cameras, kept in creation order (instance ids rise with creation).
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

// Returns a copy, so a caller may enable or disable cameras while looping over it.
std::vector<Camera*> Camera::allCameras() { return Enabled(); }

int Camera::allCamerasCount() { return static_cast<int>(Enabled().size()); }

// A camera torn down without being disabled first must not stay listed.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  auto& list = Enabled();
  // The binary search relies on the list being sorted by instance id. A camera enabled again
  // returns to its creation-order place instead of the end, and the test below keeps a second
  // OnEnable from listing it twice.
  auto at = std::lower_bound(list.begin(), list.end(), this,
                             [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  if (at == list.end() || *at != this) list.insert(at, this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The limits keep the tangent of the half angle above zero and finite; the projection divides by
// it.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f); }

void Camera::SetNearClipPlane(float distance) {
  // Written as a negated comparison so that NaN is replaced too.
  if (!(distance > 0.0f)) {
    Log::Warning("Camera '" + name() + "': near clip plane must be positive; using 0.01.");
    distance = 0.01f;
  }
  near_ = distance;
}

void Camera::SetFarClipPlane(float distance) { far_ = distance; }

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  int h = pixelHeight();
  // A view with no height, such as a minimised window, gives 1 instead of dividing by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float aspect) {
  if (!(aspect > 0.0f)) {
    Log::Warning("Camera '" + name() + "': aspect must be positive; following the screen.");
    aspectSet_ = false;
    return;
  }
  aspect_ = aspect;
  aspectSet_ = true;
}

Rect Camera::pixelRect() const {
  auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A rect of (0.5, 0, 0.5, 1) on a 1920 x 1080 screen gives (960, 0, 960, 1080), the right half.
  return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Matrix4x4 Camera::projectionMatrix() const {
  // Near and far planes at the same distance would divide by zero in the matrix. With near 0.3 and
  // far 0.1 the matrix uses 0.301 as far, while far_ keeps its value.
  float n = near_, f = std::max(far_, near_ + 1e-3f), a = aspect();
  if (orthographic_) {
    float s = orthographicSize_;
    return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
  }
  return glm::perspectiveLH_NO(fieldOfView_ * Mathf::Deg2Rad, a, n, f);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps distances in camera space equal to world distances.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(glm::mat4(cameraToWorldMatrix())); }

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  glm::vec4 view = glm::mat4(worldToCameraMatrix()) * glm::vec4(glm::vec3(position), 1.0f);
  glm::vec4 clip = glm::mat4(projectionMatrix()) * view;
  float w = clip.w;
  // Keeps the sign while avoiding a division by zero; the resulting x and y are very large but
  // finite.
  if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;  // on the camera's own plane
  // Clip x and y run from -1 to 1 after the division, so 0 becomes 0.5, the centre. The z comes
  // from camera space, not clip depth, which lets ViewportToWorldPoint take the result straight
  // back.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
  float nx = p.x * 2.0f - 1.0f, ny = p.y * 2.0f - 1.0f;
  // In perspective the view grows with distance: at 60 degrees and z 10, half the height is about
  // 5.77. At z 0 every viewport point therefore lands on the camera's position. An orthographic
  // view has the same height at any z.
  float halfHeight = orthographic_ ? orthographicSize_ : p.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  Vector3 view(nx * halfHeight * aspect(), ny * halfHeight, p.z);
  return cameraToWorldMatrix().MultiplyPoint(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  Rect r = pixelRect();
  return Vector3(r.x + p.x * r.width, r.y + p.y * r.height, p.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  Rect r = pixelRect();
  return Vector3(r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f, p.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  // Two points at the same viewport position, one unit apart in depth, give the direction. This
  // serves both lenses: the rays spread out in perspective and run parallel in orthographic.
  Vector3 a = ViewportToWorldPoint(Vector3(position.x, position.y, near_));
  Vector3 b = ViewportToWorldPoint(Vector3(position.x, position.y, near_ + 1.0f));
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
