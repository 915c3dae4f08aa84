#pragma once
// Particles simulated on the CPU on the engine clock, late in each frame: emission by rate and bursts,
// start values, gravity, lifetime, and baking the live particles into a static mesh. Given the engine's
// seed (or a fixed randomSeed) a run produces the same particles every time.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleModules.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystemRenderer;

class ParticleSystem final : public Behaviour {
 public:
  using MainModule = ParticleMainModule;
  using EmissionModule = ParticleEmissionModule;
  using ShapeModule = ParticleShapeModule;
  using Burst = ParticleBurst;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }

  /// Starts a stopped system (or one whose cycle has ended) from the beginning of its cycle, live
  /// particles staying, or resumes a paused one; with children, every active system below this one too.
  void Play(bool withChildren = true);
  /// Ends emission; StopEmitting lets live particles run out, StopEmittingAndClear removes them.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  /// Freezes emission and particles until Play.
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits count particles now with the start settings, playing or not (up to maxParticles).
  void Emit(int count);
  /// Fast-forwards by t seconds (from the start when restart) and leaves the system paused.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  /// Playing, including a finished cycle whose particles are still alive.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  /// Emitting or still has particles (with children: any system below too).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  /// Copies the live particles into out; returns their number.
  int GetParticles(std::vector<Particle>& out) const;
  /// Replaces the live particles (cut to maxParticles).
  void SetParticles(std::vector<Particle> particles);

  /// With useAutoRandomSeed (the default) every play draws a seed from the engine's generator;
  /// otherwise every play repeats the same particles from randomSeed.
  bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
  void SetUseAutoRandomSeed(bool useAuto) { useAutoRandomSeed_ = useAuto; }
  uint32_t randomSeed() const { return randomSeed_; }
  void SetRandomSeed(uint32_t seed) { randomSeed_ = seed; }

  /// Bakes the live particles into mesh as the renderer on this object would draw them (a quad per
  /// particle facing the main camera, or the renderer's particle mesh, a unit cube without one),
  /// in the system's own space, or in world space with useTransform.
  void BakeMesh(Mesh& mesh, bool useTransform = false) const;

  /// The renderer on the same object (added on wake when missing).
  ParticleSystemRenderer* renderer() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  enum class State { Stopped, Playing, Paused };

  std::vector<ParticleSystem*> Targets(bool withChildren);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Step(float dt);
  void EmitOverTime(float dt);
  void EmitNow(int count);
  void FinishIfDone();
  void Seed();
  float Random01();
  void SampleShape(Vector3& position, Vector3& direction);
  bool SampleMesh(const std::shared_ptr<Mesh>& mesh, Vector3& position, Vector3& direction);

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool stopActionPending_ = false;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  double rateCarry_ = 0.0;
  std::vector<int> burstCyclesDone_;
  std::vector<Particle> particles_;

  bool useAutoRandomSeed_ = true;
  uint32_t randomSeed_ = 0;
  uint64_t rng_ = 0;
  bool seeded_ = false;
  uint32_t plays_ = 0;

  // Area table of the last mesh sampled, rebuilt when the mesh changes.
  std::shared_ptr<const Mesh> cdfMesh_;
  uint64_t cdfVersion_ = 0;
  std::vector<float> cdf_;
  bool warnedNoMesh_ = false;
};

}  // namespace engine
