#pragma once
// What obstacles hit: whatever they touch on the treat layer answers these three in its own way.

namespace Main::CoreModule {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void Explode() = 0;
  virtual void Melt() = 0;
  virtual void Squash() = 0;
};

}  // namespace Main::CoreModule
