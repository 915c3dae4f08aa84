#pragma once
// Marks the collectables that join the stack, so the treat pool can count them before the run without
// knowing their classes.

namespace Main::CoreModule {

class IStackable {
 public:
  virtual ~IStackable() = default;
};

}  // namespace Main::CoreModule
