/*
 * Treats the local pose as the source and derives world values on demand. Pose setters write local
 * fields, converting world input into the parent's space, and call Changed, which stamps and
 * invalidates the whole subtree. World getters call Resolve, which recomputes stale ancestors
 * before the transform itself. Watched transforms also enter a shared queue on their first change,
 * to be read through moved() and emptied by ClearMoved. The stamp counter and that queue are
 * global and unlocked.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
uint64_t g_stamp = 0;

// Never destroyed, so transforms torn down at exit can still leave it.
std::vector<Transform*>& MovedQueue() {
  static auto* queue = new std::vector<Transform*>();
  return *queue;
}

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  // A zero divisor yields 0 instead of infinity: (2, 3, 4) by (2, 0, 8) gives (1, 0, 0.5).
  auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return Vector3(d(a.x, b.x), d(a.y, b.y), d(a.z, b.z));
}
}  // namespace

uint64_t Transform::latestChangeStamp() { return g_stamp; }

Transform::~Transform() {
  if (movedSlot_ < 0) return;
  auto& queue = MovedQueue();
  // Fills the hole with the last entry, so removal is constant time but order is lost: removing A
  // from [A, B, C] leaves [C, B] with C's slot now 0. If this is the last entry, it just
  // overwrites itself.
  queue[static_cast<size_t>(movedSlot_)] = queue.back();
  queue[static_cast<size_t>(movedSlot_)]->movedSlot_ = movedSlot_;
  queue.pop_back();
}

void Transform::SetWatched(bool watched) {
  watched_ = watched;
  // A queued transform keeps its slot, so it still shows up in moved() after being unwatched;
  // ClearMoved then applies the new setting.
  if (movedSlot_ < 0) movedSlot_ = watched ? kWaiting : kUnwatched;
}

std::span<Transform* const> Transform::moved() { return MovedQueue(); }

void Transform::ClearMoved() {
  auto& queue = MovedQueue();
  // Without this reset the old slot number would stay and later changes would never queue the
  // transform again.
  for (Transform* t : queue) t->movedSlot_ = t->watched_ ? kWaiting : kUnwatched;
  queue.clear();
}

void Transform::Queue() {
  auto& queue = MovedQueue();
  movedSlot_ = static_cast<int>(queue.size());
  queue.push_back(this);
}

void Transform::Changed() {
  stamp_ = ++g_stamp;
  resolved_ = false;
  if (movedSlot_ == kWaiting) [[unlikely]]
    Queue();
  // Descends even when a child is already unresolved, because its stamp must rise on every change
  // for caches that compare stamps.
  for (Transform* child : children_) child->Changed();
}

void Transform::Resolve() const {
  // Checking only this flag is enough: Changed clears the whole subtree, so a resolved transform
  // has no stale ancestor.
  if (resolved_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->Resolve();
    // Parent on the left, so a point goes through the local matrix first.
    world_ = glm::mat4(parent_->world_) * glm::mat4(local);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  resolved_ = true;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this also refuses parenting to itself.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'.");
    return;
  }
  // Read while the old parent is still linked; a stale transform would otherwise resolve against
  // the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& kids = parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = Quaternion::Inverse(parent_->rotation()) * wr;
      // A world scale of 6 under a parent scale of 2 is stored as 3. An axis on which the parent's
      // scale is zero becomes 0.
      localScale_ = SafeDivide(ws, parent_->lossyScale());
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  Changed();
  // Comes last because a parent with a different active state can trigger enable or disable
  // callbacks, which should see the finished pose.
  detail::World::Get().ParentChanged(gameObject());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& kids = parent_->children_;
  return static_cast<int>(std::find(kids.begin(), kids.end(), this) - kids.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& kids = parent_->children_;
  kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  // Clamped after the removal, so the index is the final place: moving A to 2 in [A, B, C] gives
  // [B, C, A]. Order does not affect the pose, so Changed is not called.
  index = std::clamp(index, 0, static_cast<int>(kids.size()));
  kids.insert(kids.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    // Without a slash, npos makes this take the whole rest. An empty path returns this transform,
    // and "a/" ends at child "a".
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
  // Iterates a copy, since each SetParent erases from children_.
  std::vector<Transform*> kids = children_;
  for (Transform* child : kids) child->SetParent(nullptr);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  Changed();
}

Vector3 Transform::position() const {
  Resolve();
  return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

Quaternion Transform::rotation() const {
  Resolve();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Removes the parent's rotation from the left, then normalizes so rounding errors do not build
  // up over repeated turns.
  localRotation_ = parent_ ? Quaternion(Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  Changed();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? Quaternion(Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  Changed();
}

Vector3 Transform::lossyScale() const {
  Resolve();
  return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Resolve();
  return world_.MultiplyPoint(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint(p); }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
  Resolve();
  return world_.MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& t, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
  SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Rotates the offset from the point, which keeps the distance to it unchanged.
  Vector3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // Compares a squared length, so a target nearer than 1e-6 units gives no usable direction and
  // the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Resolve();
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  Resolve();
  // Inverted anew on each call; only the forward matrix is cached.
  return glm::inverse(glm::mat4(world_));
}

}  // namespace engine
