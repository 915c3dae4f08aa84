#pragma once
// Reference to a scene object that may be destroyed: reads as null from the end of the frame of its
// destruction on.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      handle_ = static_cast<const Object*>(p)->handle();
    } else {
      static_assert(std::is_polymorphic_v<T>, "Ref needs an engine object or a polymorphic interface");
      if (auto* obj = dynamic_cast<const Object*>(p)) handle_ = obj->handle();
    }
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  /// The object, or null once it has been destroyed (or for a null reference).
  T* get() const { return handle_ && handle_->alive ? ptr_ : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    ptr_ = nullptr;
    handle_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
