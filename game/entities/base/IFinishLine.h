#pragma once
// What the runner and the camera read of the level's finish line, which the finish-line entity provides.

#include <cstdint>

namespace engine {
class Transform;
}

namespace Main::CoreModule {

class IFinishLine {
 public:
  /// The level's finish line, null while it has none.
  static inline IFinishLine* Current = nullptr;

  /// World z of the line.
  virtual float ZPosition() const = 0;
  /// Where the treat delivered after stepID cleared steps flies to; never null.
  virtual engine::Transform* GetDeliveryTarget(int32_t stepID) = 0;

 protected:
  ~IFinishLine() = default;
};

}  // namespace Main::CoreModule
