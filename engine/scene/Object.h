#pragma once
// Base of everything the engine owns in a scene; destruction is deferred to the end of the frame.

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
/// Shared liveness record: references read null once `alive` is false.
struct Handle {
  Object* object = nullptr;
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  /// True until the end of the frame in which the object was destroyed.
  bool alive() const { return handle_->alive; }
  const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

  /// Destroys a game object (with its children) or a component at the end of the frame,
  /// or at the end of the first frame at least `delay` seconds later.
  static void Destroy(Object* obj, float delay = 0.0f);
  /// Destroys at once; for tools and tests, never from inside a frame's iteration.
  static void DestroyImmediate(Object* obj);
  /// Keeps the object's root (and so the object) alive across scene loads.
  static void DontDestroyOnLoad(Object* obj);

 private:
  std::shared_ptr<detail::Handle> handle_;
  int id_;
};

}  // namespace engine
