#pragma once
// Settings of a particle system, grouped in modules as the effect templates set them, and the
// particle record that GetParticles hands out.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"

namespace engine {

class MeshRenderer;

enum class ParticleSystemCurveMode { Constant, TwoConstants };

/// A value that is a constant, or drawn per use uniformly between two constants.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
  MinMaxCurve(float min, float max)
      : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}
  /// random01 picks between the two constants.
  float Evaluate(float random01) const {
    return mode == ParticleSystemCurveMode::Constant ? constant : constantMin + (constantMax - constantMin) * random01;
  }
};

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

/// A colour that is a constant, a gradient over the system's cycle, a random blend of two colours or
/// two gradients, or a random point of one gradient.
struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  engine::Color color = engine::Color::white;
  engine::Color colorMin = engine::Color::white;
  engine::Color colorMax = engine::Color::white;
  engine::Gradient gradient;
  engine::Gradient gradientMin;
  engine::Gradient gradientMax;

  MinMaxGradient() = default;
  MinMaxGradient(const engine::Color& c) : color(c), colorMin(c), colorMax(c) {}
  MinMaxGradient(const engine::Color& min, const engine::Color& max)
      : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}
  MinMaxGradient(const engine::Gradient& g) : mode(ParticleSystemGradientMode::Gradient), gradient(g) {}
  MinMaxGradient(const engine::Gradient& min, const engine::Gradient& max)
      : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(min), gradientMax(max) {}
  /// t is the position in the system's cycle (0..1); random01 the particle's own draw.
  engine::Color Evaluate(float t, float random01) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
/// What happens once a stopped system's last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleMainModule {
  /// Length of one cycle in seconds (at least 0.05).
  float duration = 5.0f;
  bool loop = true;
  /// A looping system starts as if it had run a whole cycle already.
  bool prewarm = false;
  MinMaxCurve startDelay{0.0f};
  MinMaxCurve startLifetime{5.0f};
  MinMaxCurve startSpeed{5.0f};
  MinMaxCurve startSize{1.0f};
  MinMaxGradient startColor;
  /// Multiplies the world's gravity (0, -9.81, 0).
  MinMaxCurve gravityModifier{0.0f};
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  float simulationSpeed = 1.0f;
  /// Runs on the unscaled clock (keeps going while the game is paused).
  bool useUnscaledTime = false;
  /// Plays when the object becomes active.
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

/// count particles at time (seconds into the cycle), repeated cycleCount times (0: every interval
/// for the rest of the cycle) every repeatInterval seconds, each time with the given probability.
struct ParticleBurst {
  float time = 0.0f;
  MinMaxCurve count{30.0f};
  int cycleCount = 1;
  float repeatInterval = 0.01f;
  float probability = 1.0f;

  ParticleBurst() = default;
  ParticleBurst(float time_, float count_) : time(time_), count(count_) {}
  ParticleBurst(float time_, float minCount, float maxCount) : time(time_), count(minCount, maxCount) {}
};

struct ParticleEmissionModule {
  bool enabled = true;
  /// Particles per second.
  MinMaxCurve rateOverTime{10.0f};
  std::vector<ParticleBurst> bursts;

  int burstCount() const { return static_cast<int>(bursts.size()); }
  void SetBursts(std::vector<ParticleBurst> list) { bursts = std::move(list); }
  /// Sets slot index, adding empty bursts before it when the list is shorter.
  void SetBurst(int index, const ParticleBurst& burst);
  /// The burst in slot index, or a burst of no particles for a bad index.
  ParticleBurst GetBurst(int index) const;
};

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Mesh, MeshRenderer };
enum class ParticleSystemMeshShapeType { Vertex, Edge, Triangle };

/// Where particles start and which way they fly. Shapes point along the system's +z (a hemisphere
/// bulges towards +z, a cone opens towards +z); sphere and hemisphere particles fly outwards, box
/// particles along +z, mesh particles along the surface normal.
struct ParticleShapeModule {
  /// Off: every particle starts at the origin flying along +z.
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1.0f;
  /// 0 emits from the surface (the rim for a cone), 1 from the whole volume (area).
  float radiusThickness = 1.0f;
  /// Half-angle of the cone, degrees.
  float angle = 25.0f;
  /// Part of the circle used by sphere, hemisphere and cone, degrees.
  float arc = 360.0f;
  /// Placement of the shape within the system (not used by the MeshRenderer shape).
  Vector3 position;
  Vector3 rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  /// The Mesh shape's mesh, in the system's space.
  std::shared_ptr<engine::Mesh> mesh;
  /// The MeshRenderer shape: that renderer's mesh where the renderer is in the world.
  Ref<engine::MeshRenderer> meshRenderer;
  ParticleSystemMeshShapeType meshShapeType = ParticleSystemMeshShapeType::Triangle;
};

/// One live particle. Positions and velocities are in the system's simulation space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
  float startSize = 1.0f;
  Color startColor = Color::white;
  uint32_t randomSeed = 0;

  float age() const { return startLifetime - remainingLifetime; }
  /// No over-lifetime modules yet: the current values are the start values.
  Color GetCurrentColor() const { return startColor; }
  float GetCurrentSize() const { return startSize; }
};

}  // namespace engine
