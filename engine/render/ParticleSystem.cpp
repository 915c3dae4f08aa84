/*
 * Runs a particle simulation in steps: LateUpdate, prewarm and Simulate all feed time to Step,
 * which ages and moves the live particles, drops the expired ones, emits new ones through
 * EmitOverTime and EmitNow, and then checks whether the run has ended. Two pieces of state steer
 * this: state_ can freeze everything, while emitting_ tells whether the cycle still produces
 * particles, so a finished cycle stays Playing until its last particle is gone. Emission draws
 * come from one generator that is seeded when a play begins, so adding or removing a draw shifts
 * the values of the particles after it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

const Vector3 kGravity(0.0f, -9.81f, 0.0f);
// Floor for the cycle length. A looping cycle of length zero would wrap forever in EmitOverTime
// without using up any time, and the start colour is looked up at time_ divided by this length.
constexpr float kMinDuration = 0.05f;
// Keeps the next moment of an endlessly repeating burst moving forwards; with an interval of zero
// the burst loop in EmitOverTime would never reach the end of the step.
constexpr float kMinRepeatInterval = 1e-4f;
// Long steps (prewarm, Simulate) are cut so that bursts and gravity stay close to frame-by-frame runs.
constexpr float kMaxStep = 1.0f / 30.0f;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Chains value into seed, so the order of the Mix calls matters as much as the values.
void Mix(uint64_t& seed, uint64_t value) {
  uint64_t s = seed ^ value;
  seed = SplitMix(s);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1: the largest input gives 16777215 / 16777216.
float ToUnit(uint64_t bits) { return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f); }

/// A draw derived from a particle's own seed, so per-particle values need no storage.
float ParticleRandom(uint32_t seed, uint64_t salt) {
  // The seed takes the upper half and the salt the lower, so a particle gets the same value for
  // the same salt in every step.
  uint64_t s = (static_cast<uint64_t>(seed) << 32) ^ salt;
  return ToUnit(SplitMix(s));
}

// Another per-particle property needs a salt of its own, or its draw would equal the gravity draw.
constexpr uint64_t kGravitySalt = 0x67726176ull;

}  // namespace

// t is the place along a gradient; random01 blends the two ends or, for RandomColor, replaces t as
// the place.
Color MinMaxGradient::Evaluate(float t, float random01) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return color;
    case ParticleSystemGradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, random01);
    case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(t);
    case ParticleSystemGradientMode::TwoGradients:
      return Color::LerpUnclamped(gradientMin.Evaluate(t), gradientMax.Evaluate(t), random01);
    case ParticleSystemGradientMode::RandomColor: return gradient.Evaluate(random01);
  }
  return color;
}

void ParticleEmissionModule::SetBurst(int index, const ParticleBurst& burst) {
  if (index < 0) {
    Log::Error("ParticleSystem: burst index " + std::to_string(index) + " is negative; burst not set.");
    return;
  }
  // Setting index 3 on an empty list makes four entries, the first three being (0, 0) fillers.
  if (static_cast<size_t>(index) >= bursts.size())
    bursts.resize(static_cast<size_t>(index) + 1, ParticleBurst(0.0f, 0.0f));
  bursts[static_cast<size_t>(index)] = burst;
}

// Returns a copy, so a change to it takes effect only once it is passed to SetBurst.
ParticleBurst ParticleEmissionModule::GetBurst(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= bursts.size()) return ParticleBurst(0.0f, 0.0f);
  return bursts[static_cast<size_t>(index)];
}

// ---- lifecycle

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Awake() {
  if (!renderer()) gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // A hidden effect starts over when shown again; no stop action for being hidden.
  state_ = State::Stopped;
  emitting_ = false;
  stopActionPending_ = false;
  particles_.clear();
}

void ParticleSystem::LateUpdate() {
  float dt = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative speed counts as zero, and Step ignores a zero step, so the system stands still
  // instead of running backwards.
  Step(dt * std::max(0.0f, main_.simulationSpeed));
}

// ---- control

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> all = gameObject().GetComponentsInChildren<ParticleSystem>();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // A running cycle goes on; a finished one (its last particles still flying) starts again.
  if (state_ == State::Playing && emitting_) return;
  // Resuming skips the seeding and resets below, so the clock, the rate carry, the burst counts
  // and the random sequence go on where they were.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  // Counted before Seed, which mixes the number in so that two automatic plays in one frame
  // differ.
  ++plays_;
  Seed();
  state_ = State::Playing;
  emitting_ = true;
  stopActionPending_ = false;
  time_ = 0.0f;
  rateCarry_ = 0.0;
  burstCyclesDone_.assign(emission_.bursts.size(), 0);
  // Uses the first draw of the play, so it must follow Seed.
  delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(Random01()));
  // Prewarm runs one cycle length through Step, which emits only because state_ and emitting_ are
  // already set. A start delay is counted down by the same steps and so uses up part of the
  // prewarmed time.
  if (main_.loop && main_.prewarm) {
    float left = std::max(main_.duration, kMinDuration);
    while (left > 0.0f) {
      float dt = std::min(left, kMaxStep);
      Step(dt);
      left -= dt;
    }
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  // Only arms the action; FinishIfDone runs it from a later Step, even if the particles are
  // cleared here. Stopping a system that is already stopped does not arm it again.
  if (state_ != State::Stopped) stopActionPending_ = true;
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
  // A stopped system is left alone, so its remaining particles still run out.
  for (ParticleSystem* ps : Targets(withChildren))
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Seeds only when nothing has done so yet; with a fixed seed, reseeding here would make every
  // call emit the same particles.
  if (!seeded_) Seed();
  EmitNow(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* ps : Targets(withChildren)) {
    if (restart) {
      ps->StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
      // StopSelf may just have armed the stop action, and a rewind must not disable or destroy the
      // object.
      ps->stopActionPending_ = false;
    }
    // From Stopped this begins a new cycle, prewarm included; from Paused it only resumes, which
    // is how a call without restart continues.
    if (ps->state_ != State::Playing) ps->PlaySelf();
    float left = std::max(0.0f, t);
    while (left > 0.0f) {
      float dt = std::min(left, kMaxStep);
      ps->Step(dt);
      left -= dt;
    }
    // A system that came to its end during the steps is Stopped by now and stays so.
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (ps != this && (ps->isEmitting() || ps->particleCount() > 0)) return true;
  return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
  if (particles.size() > static_cast<size_t>(std::max(0, main_.maxParticles)))
    particles.resize(static_cast<size_t>(std::max(0, main_.maxParticles)));
  particles_ = std::move(particles);
}

void ParticleSystem::BakeMesh(Mesh& mesh, bool useTransform) const {
  detail::BakeParticles(*this, renderer(), mesh, useTransform);
}

// ---- simulation

void ParticleSystem::Step(float dt) {
  // Stopped is let through on purpose: particles left after Stop, or made by Emit, still have to
  // age and fall.
  if (state_ == State::Paused || dt <= 0.0f) return;

  // Velocities are kept in the simulation space, so for local simulation the world's downward pull
  // is turned into the object's axes.
  Vector3 gravity = main_.simulationSpace == ParticleSystemSimulationSpace::World
                        ? kGravity
                        : transform().InverseTransformDirection(kGravity);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    float g = main_.gravityModifier.Evaluate(ParticleRandom(p.randomSeed, kGravitySalt));
    // Velocity changes before position: from rest, with a gravity factor of 1 and dt = 0.1, the
    // speed becomes 0.981 and the particle already falls 0.0981 in this step.
    p.velocity += gravity * (g * dt);
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so expired particles free their places under maxParticles, and
  // new ones are not aged until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (isEmitting()) EmitOverTime(dt);
  FinishIfDone();
}

void ParticleSystem::EmitOverTime(float dt) {
  // Only what the delay leaves of the step emits: a delay of 0.02 and a dt of 0.03 leave 0.01.
  if (delayLeft_ > 0.0f) {
    float wait = std::min(delayLeft_, dt);
    delayLeft_ -= wait;
    dt -= wait;
  }
  float duration = std::max(main_.duration, kMinDuration);
  // The list of bursts can change size during a play; added entries start with no cycles done.
  if (burstCyclesDone_.size() != emission_.bursts.size()) burstCyclesDone_.resize(emission_.bursts.size(), 0);

  // Each pass covers the part of dt that fits into the current cycle. With a duration of 1, time_
  // at 0.9 and dt = 0.3, a looping system first emits for 0.1 and then for 0.2 from the start of
  // the next cycle.
  while (dt > 0.0f && emitting_) {
    float t0 = time_;
    float t1 = std::min(time_ + dt, duration);
    float step = t1 - t0;
    if (step <= 0.0f && t1 < duration) break;  // a remainder too small to move the clock
    if (emission_.enabled) {
      // Fractions of a particle are carried over: a rate of 10 with steps of 0.03 adds 0.3 each
      // time, so the fourth step reaches 1.2, emits one and keeps 0.2.
      rateCarry_ += static_cast<double>(std::max(0.0f, emission_.rateOverTime.Evaluate(Random01()))) * step;
      auto n = static_cast<int>(std::floor(rateCarry_));
      rateCarry_ -= n;
      EmitNow(n);
      for (size_t k = 0; k < emission_.bursts.size(); ++k) {
        const ParticleBurst& b = emission_.bursts[k];
        float interval = std::max(b.repeatInterval, kMinRepeatInterval);
        int& done = burstCyclesDone_[k];
        // A cycleCount of zero or less repeats until the cycle ends. done counts moments passed,
        // not bursts fired, because the next moment is worked out from it.
        while (b.cycleCount <= 0 || done < b.cycleCount) {
          float at = b.time + static_cast<float>(done) * interval;
          // A burst at t0 fires now and one at t1 is left for later, so no moment is hit twice by
          // neighbouring steps.
          if (at >= t1) break;
          ++done;
          if (at < t0) continue;  // set up after its moment had passed in this cycle
          if (b.probability < 1.0f && Random01() >= b.probability) continue;
          EmitNow(static_cast<int>(std::lround(b.count.Evaluate(Random01()))));
        }
      }
    }
    time_ = t1;
    dt -= step;
    if (time_ >= duration) {
      if (main_.loop) {
        // rateCarry_ is kept over the wrap so a steady rate loses nothing, while the burst counts
        // restart so the bursts fire again.
        time_ = 0.0f;
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
      } else {
        emitting_ = false;
        stopActionPending_ = true;
      }
    }
  }
}

void ParticleSystem::FinishIfDone() {
  if (emitting_ || !particles_.empty() || !stopActionPending_) return;
  state_ = State::Stopped;
  // Dropped before the action runs, so one ending triggers it once.
  stopActionPending_ = false;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(&gameObject()); break;
  }
}

void ParticleSystem::EmitNow(int count) {
  // Negative when maxParticles was lowered below the live count; count then turns negative too and
  // the loop does not run.
  int room = std::max(0, main_.maxParticles) - particleCount();
  count = std::min(count, room);
  float duration = std::max(main_.duration, kMinDuration);
  bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.randomSeed = static_cast<uint32_t>(SplitMix(rng_) >> 32);
    p.startLifetime = main_.startLifetime.Evaluate(Random01());
    // Such a particle still uses up its turn in count; no other is emitted in its place.
    if (p.startLifetime <= 0.0f) continue;
    p.remainingLifetime = p.startLifetime;
    float speed = main_.startSpeed.Evaluate(Random01());
    p.startSize = std::max(0.0f, main_.startSize.Evaluate(Random01()));
    // EmitOverTime moves time_ on only after emitting, so particles of one pass read the same
    // place on a start colour gradient.
    p.startColor = main_.startColor.Evaluate(time_ / duration, Random01());
    Vector3 position, direction;
    SampleShape(position, direction);
    // In world space the transform applies once, at birth, so later movement of the object does
    // not carry the particle along.
    if (world) {
      position = transform().TransformPoint(position);
      direction = transform().TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    particles_.push_back(p);
  }
}

void ParticleSystem::Seed() {
  uint64_t seed = randomSeed_;
  if (useAutoRandomSeed_) {
    // Mixing in the frame, the object's name and place and the play keeps systems of one fixed-seed
    // run apart, yet the same in every run with that seed.
    seed = static_cast<uint64_t>(Random::NewSeed()) << 32;
    Mix(seed, static_cast<uint64_t>(Time::frameCount()));
    Mix(seed, std::hash<std::string>{}(name()));
    Vector3 p = transform().position();
    for (int i = 0; i < 3; ++i) Mix(seed, std::bit_cast<uint32_t>(p[i]));
    Mix(seed, plays_);
  }
  rng_ = seed;
  SplitMix(rng_);
  seeded_ = true;
}

float ParticleSystem::Random01() { return ToUnit(SplitMix(rng_)); }

// ---- shapes

void ParticleSystem::SampleShape(Vector3& position, Vector3& dir) {
  position = Vector3::zero;
  dir = Vector3::forward;
  if (!shape_.enabled) return;

  float arc = Mathf::Clamp(shape_.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
  float thickness = Mathf::Clamp01(shape_.radiusThickness);
  switch (shape_.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      // Equal bands of z hold equal areas of a sphere, so a uniform z with a uniform angle spreads
      // directions evenly; Hemisphere folds them to the forward half.
      float z = Random01() * 2.0f - 1.0f;
      if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) z = std::fabs(z);
      float phi = Random01() * arc;
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = Vector3(s * std::cos(phi), s * std::sin(phi), z);
      // A uniform point in the shell between (1 - thickness) × radius and radius.
      float inner = 1.0f - thickness;
      float r = std::cbrt(inner * inner * inner + (1.0f - inner * inner * inner) * Random01());
      position = dir * (shape_.radius * r);
      break;
    }
    case ParticleSystemShapeType::Cone: {
      float inner = 1.0f - thickness;
      // Disc area grows with the square of the radius, hence the root: at full thickness a draw of
      // 0.25 gives 0.5, so a quarter of the particles start within half the radius.
      float f = std::sqrt(inner * inner + (1.0f - inner * inner) * Random01());
      float phi = Random01() * arc;
      Vector3 radial(std::cos(phi), std::sin(phi), 0.0f);
      position = radial * (shape_.radius * f);
      // The further out a particle starts, the more it leans outwards, up to the cone's angle at the rim.
      float tilt = Mathf::Clamp(shape_.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * f;
      dir = radial * std::sin(tilt) + Vector3::forward * std::cos(tilt);
      break;
    }
    case ParticleSystemShapeType::Box:
      // A unit cube; the shape's scale, applied at the end, gives it its size.
      position = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
      dir = Vector3::forward;
      break;
    case ParticleSystemShapeType::Mesh:
      if (!shape_.mesh || !SampleMesh(shape_.mesh, position, dir)) {
        // The flag is shared by both mesh shapes and keeps the warning from repeating for each
        // particle; emission goes on from a single point.
        if (!warnedNoMesh_) Log::Warning("ParticleSystem '" + name() + "': the mesh shape has no mesh to emit from.");
        warnedNoMesh_ = true;
        position = Vector3::zero;
        dir = Vector3::forward;
      }
      break;
    case ParticleSystemShapeType::MeshRenderer: {
      MeshRenderer* source = shape_.meshRenderer.get();
      MeshFilter* filter = source ? source->GetComponent<MeshFilter>() : nullptr;
      if (!filter || !filter->sharedMesh() || !SampleMesh(filter->sharedMesh(), position, dir)) {
        if (!warnedNoMesh_)
          Log::Warning("ParticleSystem '" + name() + "': the mesh renderer shape has no mesh to emit from.");
        warnedNoMesh_ = true;
        position = Vector3::zero;
        dir = Vector3::forward;
        return;
      }
      // From the renderer's space into this system's own space (the shape placement does not apply).
      Transform& from = source->transform();
      position = transform().InverseTransformPoint(from.TransformPoint(position));
      dir = transform().InverseTransformDirection(from.TransformDirection(dir)).normalized();
      return;
    }
  }
  // Scale, then rotation, then offset. The direction is only rotated, so the shape's scale does
  // not alter the start speed.
  Quaternion q = Quaternion::Euler(shape_.rotation);
  position = q * Vector3::Scale(position, shape_.scale) + shape_.position;
  dir = q * dir;
}

bool ParticleSystem::SampleMesh(const std::shared_ptr<Mesh>& mesh, Vector3& position, Vector3& dir) {
  const auto& vertices = mesh->vertices();
  const auto& normals = mesh->normals();
  const auto& tris = mesh->triangles();
  if (vertices.empty()) return false;
  // A missing normal reads as zero, which sets off the fallback directions below.
  auto normalAt = [&](uint32_t i) { return i < normals.size() ? normals[i] : Vector3::zero; };

  // A mesh without a whole triangle has no surface to pick from, so it is sampled by vertex too.
  if (shape_.meshShapeType == ParticleSystemMeshShapeType::Vertex || tris.size() < 3) {
    auto i = static_cast<uint32_t>(
        std::min<size_t>(static_cast<size_t>(Random01() * static_cast<float>(vertices.size())), vertices.size() - 1));
    position = vertices[i];
    dir = normalAt(i).normalized();
    if (dir.sqrMagnitude() == 0.0f) dir = Vector3::forward;
    return true;
  }

  // Running totals of each triangle's cross product length, which is twice its area; the factor
  // cancels because the pick is scaled by the last total. The table is kept until the mesh or its
  // version differs.
  if (cdfMesh_ != mesh || cdfVersion_ != mesh->version()) {
    cdfMesh_ = mesh;
    cdfVersion_ = mesh->version();
    cdf_.clear();
    float total = 0.0f;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      total += Vector3::Cross(vertices[tris[t + 1]] - vertices[tris[t]], vertices[tris[t + 2]] - vertices[tris[t]])
                   .magnitude();
      cdf_.push_back(total);
    }
  }
  if (cdf_.empty() || cdf_.back() <= 0.0f) return false;
  float pick = Random01() * cdf_.back();
  // The first total above pick wins, so triangles are chosen in proportion to area and flat ones
  // are passed over: totals 2, 2, 8 with a pick of 2 give index 2.
  size_t tri = static_cast<size_t>(std::upper_bound(cdf_.begin(), cdf_.end(), pick) - cdf_.begin());
  tri = std::min(tri, cdf_.size() - 1);
  uint32_t ia = tris[tri * 3], ib = tris[tri * 3 + 1], ic = tris[tri * 3 + 2];
  const Vector3 &a = vertices[ia], &b = vertices[ib], &c = vertices[ic];

  float u, v;
  // u and v are the weights of b and c. Edge 0 runs from b to c, edge 1 from c to a and edge 2
  // from a to b.
  if (shape_.meshShapeType == ParticleSystemMeshShapeType::Edge) {
    float along = Random01();
    int edge = std::min(2, static_cast<int>(Random01() * 3.0f));
    u = edge == 0 ? 1.0f - along : (edge == 1 ? 0.0f : along);
    v = edge == 0 ? along : (edge == 1 ? 1.0f - along : 0.0f);
  } else {
    u = Random01();
    v = Random01();
    // Two draws fill a square; folding its far half back keeps the spread even, as (0.8, 0.5)
    // becomes (0.2, 0.5).
    if (u + v > 1.0f) {
      u = 1.0f - u;
      v = 1.0f - v;
    }
  }
  float w = 1.0f - u - v;
  position = a * w + b * u + c * v;
  Vector3 n = normalAt(ia) * w + normalAt(ib) * u + normalAt(ic) * v;
  // Without usable normals the triangle's own winding gives the direction.
  if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(b - a, c - a);
  dir = n.normalized();
  if (dir.sqrMagnitude() == 0.0f) dir = Vector3::forward;
  return true;
}

}  // namespace engine
