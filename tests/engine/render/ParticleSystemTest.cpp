/*
 * Checks particle emission, playback control, simulation space, shapes, colours, seeding and mesh
 * baking by running engine frames and reading the particles back. Make builds a silent system and
 * applies the test's settings before it wakes; the test then advances it with Engine::RunFrames or
 * adds particles directly with Emit. A frame lasts 1/30 s, so 30 frames at 10 particles per second
 * leave about 10, and the other counts follow the same way. Parameterised fixtures run tables of
 * burst timings, stop actions and shapes, while the bake tests start from three particles emitted
 * in SetUp. The time scale and the fixed random seed are engine-wide, so they do not belong to one
 * system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "RenderTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Configure = std::function<void(ParticleSystem&)>;

// Emits nothing by itself; particles stand still where they start and live long.
void Quiet(ParticleSystem& ps) {
  // With no rate, particles come only from bursts, from Emit or from a rate that the test sets
  // itself.
  ps.emission().rateOverTime = 0.0f;
  // Without a shape a particle starts at the system's origin and heads along +z, as the "Off"
  // shape case checks.
  ps.shape().enabled = false;
  ps.main().startSpeed = 0.0f;
  // The longest run here is 96 frames, about 3.2 s, so a particle dies of age only where a test
  // shortens this.
  ps.main().startLifetime = 100.0f;
}

// The helpers are static so that a lambda without captures, such as run in the engine seed test,
// can call them.
class ParticleTest : public testsupport::EngineTest {
 protected:
  // The settings are in place before the system wakes (and plays on awake).
  static ParticleSystem* Make(const Configure& setup, Transform* parent = nullptr) {
    // A parent makes the new object a child in the hierarchy, which is how Play and Stop on the
    // parent reach it.
    GameObject* go = GameObject::Create("fx", parent);
    // Holds back the wake until the scope ends at the return, so both Quiet and setup have run by
    // then. Without it a system that plays on awake would start with its default settings.
    detail::ConstructionScope scope;
    auto* ps = go->AddComponent<ParticleSystem>();
    // Quiet goes first so that setup can override any of its values.
    Quiet(*ps);
    setup(*ps);
    return ps;
  }
  // Returns a snapshot: the copies stay as they were while the system runs on, so states from
  // before and after some frames can be compared.
  static std::vector<Particle> Particles(const ParticleSystem& ps) {
    std::vector<Particle> out;
    ps.GetParticles(out);
    return out;
  }
};

TEST_F(ParticleTest, RateOverTimeEmitsOnTheFrameClock) {
  // At 10 per second a particle is due every third frame. The tolerance of 1 below allows for
  // rounding when the fractions of a particle are summed.
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission().rateOverTime = 10.0f; });
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0) << "nothing before the first frame";
  Engine::RunFrames(30);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  Engine::RunFrames(30);
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  EXPECT_NE(ps->renderer(), nullptr) << "a system brings its renderer";
}

// In a steady state the live count is rate times lifetime: 30 per second times 0.5 s gives 15. The
// 60 frames last 2 s, four lifetimes, so the count has long settled.
TEST_F(ParticleTest, LifetimeBoundsTheLiveCount) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emission().rateOverTime = 30.0f;
    p.main().startLifetime = 0.5f;
  });
  Engine::RunFrames(60);
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  for (const Particle& p : Particles(*ps)) {
    // A particle whose time has run out must already be gone from the list by the end of the
    // frame, not linger with zero lifetime.
    EXPECT_GT(p.remainingLifetime, 0.0f);
    EXPECT_LE(p.age(), 0.5f);
  }
}

// One row of the burst table: the system runs for the given frames with a cycle of 1 s, and the
// live count must then lie between minCount and maxCount, both included. Equal bounds ask for an
// exact count.
struct BurstCase {
  const char* name;
  std::vector<ParticleBurst> bursts;
  bool loop;
  int frames;
  int minCount, maxCount;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BurstCase. Failures then show the case name instead of raw bytes.
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

// Builds a burst that fires several times within one cycle. Cycles(0, 3, 4, 0.1) fires at 0, 0.1,
// 0.2 and 0.3 s with 3 particles each, 12 in all.
ParticleBurst Cycles(float time, float count, int cycles, float interval) {
  ParticleBurst b(time, count);
  b.cycleCount = cycles;
  b.repeatInterval = interval;
  return b;
}

// A burst that comes due but has no chance to fire, so its count must not show up.
ParticleBurst Never(float time, float count) {
  ParticleBurst b(time, count);
  b.probability = 0.0f;
  return b;
}

// WithParamInterface is used instead of TestWithParam because ParticleTest already derives from
// testing::Test, and a second Test base would make the fixture ambiguous.
class ParticleBurstTest : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, BurstsFireAtTheirTimes) {
  const BurstCase& c = GetParam();
  ParticleSystem* ps = Make([&](ParticleSystem& p) {
    // The 1 s cycle is 30 frames long, which the frame numbers in the table rely on.
    p.main().duration = 1.0f;
    p.main().loop = c.loop;
    p.emission().SetBursts(c.bursts);
  });
  Engine::RunFrames(c.frames);
  EXPECT_GE(ps->particleCount(), c.minCount);
  EXPECT_LE(ps->particleCount(), c.maxCount);
}

// Frames turn into times at 1/30 s: 14 frames are 0.47 s, just before the burst at 0.5 s, and 17
// are 0.57 s, just after it. 95 frames are 3.17 s, so a looping system has fired at 0, 1, 2 and 3
// s and holds 4 times 5 = 20 particles, while one that does not loop has fired each burst once.
// Nothing dies meanwhile, as the lifetime is 100 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleBurstTest,
    ::testing::Values(BurstCase{"AtStartOnTheFirstFrame", {{0.0f, 25.0f}}, false, 1, 25, 25},
                      BurstCase{"SecondNotYetDue", {{0.0f, 25.0f}, {0.5f, 10.0f}}, false, 14, 25, 25},
                      BurstCase{"SecondDue", {{0.0f, 25.0f}, {0.5f, 10.0f}}, false, 17, 35, 35},
                      BurstCase{"OnceWithoutLooping", {{0.0f, 25.0f}, {0.5f, 10.0f}}, false, 95, 35, 35},
                      BurstCase{"EveryCycleWhenLooping", {{0.0f, 5.0f}}, true, 95, 20, 20},
                      BurstCase{"RepeatedCycles", {Cycles(0.0f, 3.0f, 4, 0.1f)}, false, 30, 12, 12},
                      BurstCase{"RandomCount", {{0.0f, 2.0f, 4.0f}}, false, 2, 2, 4},
                      BurstCase{"ZeroProbability", {Never(0.0f, 9.0f)}, false, 5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    // Ten frames ask for about 333 particles, far above the cap of 50.
    p.emission().rateOverTime = 1000.0f;
    p.main().maxParticles = 50;
  });
  Engine::RunFrames(10);
  EXPECT_EQ(ps->particleCount(), 50);
  // The cap holds for Emit as well: with the system full, the 100 asked for are dropped.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleTest, StopLetsParticlesRunOutAndClearRemovesThem) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emission().rateOverTime = 30.0f;
    p.main().startLifetime = 0.5f;
  });
  Engine::RunFrames(30);
  int before = ps->particleCount();
  // About 15 particles are alive here, born evenly over the last half second, so the oldest is due
  // to die in the next frame or so.
  ASSERT_GT(before, 10);

  // By default Stop only ends emission. The system is then neither playing nor emitting, but it
  // stays alive while particles remain.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  Engine::RunFrame();
  EXPECT_LT(ps->particleCount(), before) << "no new particles, old ones keep dying";
  // With the single frame above this makes 17 frames, or 0.57 s, longer than the 0.5 s lifetime of
  // the youngest particle.
  Engine::RunFrames(16);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Engine::RunFrames(10);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting()) << "clearing does not stop the system";
  Engine::RunFrames(3);
  EXPECT_GT(ps->particleCount(), 0);
  // The first argument includes child systems; the second removes live particles at once instead
  // of letting them run out.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PauseFreezesEverythingUntilPlay) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emission().rateOverTime = 30.0f;
    // The particles need a speed, otherwise their positions would stay equal without the pause
    // too.
    p.main().startSpeed = 2.0f;
    p.shape().enabled = true;
  });
  Engine::RunFrames(10);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  std::vector<Particle> frozen = Particles(*ps);
  Engine::RunFrames(10);
  std::vector<Particle> later = Particles(*ps);
  // Equal sizes show that nothing was emitted or died during the pause, and they keep the loop
  // below within both lists.
  ASSERT_EQ(later.size(), frozen.size());
  for (size_t i = 0; i < later.size(); ++i) EXPECT_EQ(later[i].position, frozen[i].position);

  ps->Play();
  Engine::RunFrames(5);
  // Play resumes instead of starting over: the frozen particles are still there and new ones join
  // them.
  EXPECT_GT(ps->particleCount(), static_cast<int>(frozen.size()));
  EXPECT_NE(Particles(*ps)[0].position, frozen[0].position);
}

TEST_F(ParticleTest, EmitWorksOnAStoppedSystemAndItsParticlesStillAge) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main().playOnAwake = false;
    // The rate would show at once if the system were running: three frames at 100 per second make
    // about 10 particles.
    p.emission().rateOverTime = 100.0f;
    p.main().startLifetime = 0.2f;
  });
  Engine::RunFrames(3);
  EXPECT_EQ(ps->particleCount(), 0) << "not played";
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  // Emit adds particles without starting the system, so the rate stays idle.
  EXPECT_FALSE(ps->isPlaying());
  // Seven frames are 0.23 s, just past the 0.2 s lifetime, so ageing must go on although the
  // system is not playing.
  Engine::RunFrames(7);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, HidingClearsAndShowingPlaysAgain) {
  // The burst at time 0 marks a restart: it fires again only if showing the object begins a new
  // cycle.
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission().SetBurst(0, ParticleBurst(0.0f, 8.0f)); });
  Engine::RunFrames(2);
  EXPECT_EQ(ps->particleCount(), 8);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  Engine::RunFrames(1);
  // Exactly 8, not 16: the old particles went when the object was hidden, and the burst at time 0
  // fired once more.
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleTest, AFinishedCycleKeepsPlayingUntilItsParticlesDieAndCanBeReplayed) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main().loop = false;
    p.main().duration = 0.5f;
    p.main().startLifetime = 2.0f;
    p.emission().SetBurst(0, ParticleBurst(0.0f, 5.0f));
  });
  // After 1 s the 0.5 s cycle is over, but the particles live 2 s. Emission has ended, yet the
  // system counts as playing while particles remain.
  Engine::RunFrames(30);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Play();  // a second juice fill while the first one still flies
  Engine::RunFrames(1);
  // The replay fires the burst again and keeps the first five, hence 5 + 5.
  EXPECT_EQ(ps->particleCount(), 10);
  // 65 frames are 2.17 s, enough for the particles of the second burst to outlive their 2 s.
  Engine::RunFrames(65);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

// What should be left of the game object afterwards: alive says whether it still exists, active
// whether it is switched on. When alive is false, active is not looked at.
struct StopActionCase {
  ParticleSystemStopAction action;
  bool alive, active;
};

class ParticleStopActionTest : public ParticleTest, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, RunsOnceTheLastParticleHasDied) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main().loop = false;
    p.main().duration = 0.2f;
    p.main().startLifetime = 0.3f;
    p.main().stopAction = GetParam().action;
    p.emission().SetBurst(0, ParticleBurst(0.0f, 3.0f));
  });
  // Destroy removes the object while the test still refers to it. The Ref then reads as null,
  // whereas ps would dangle and must not be used after the long run below.
  Ref<GameObject> go(&ps->gameObject());
  // Five frames are 0.17 s, within the 0.3 s lifetime, so the action must not have run yet.
  Engine::RunFrames(5);
  EXPECT_TRUE(go->activeSelf()) << "particles still alive";
  // 35 frames in total are 1.17 s, well past both the 0.2 s cycle and the last particle's death.
  Engine::RunFrames(30);
  ASSERT_EQ(go.get() != nullptr, GetParam().alive);
  if (go) {
    EXPECT_EQ(go->activeSelf(), GetParam().active);
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{ParticleSystemStopAction::None, true, true},
                                           StopActionCase{ParticleSystemStopAction::Disable, true, false},
                                           StopActionCase{ParticleSystemStopAction::Destroy, false, false}));

TEST_F(ParticleTest, PlayAndStopReachTheChildSystems) {
  ParticleSystem* parent = Make([](ParticleSystem& p) { p.main().playOnAwake = false; });
  ParticleSystem* child = Make([](ParticleSystem& p) { p.main().playOnAwake = false; }, &parent->transform());
  // Passing false keeps the call to this one system; the later calls use the default, which
  // includes the children.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Back to stopped, so that the next Play starts the parent and the child from the same state.
  parent->Stop();
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, PrewarmAndSimulateFastForward) {
  // No frame is run before the check, so the 20 particles, 2 s at 10 per second, must come from
  // the wake itself.
  ParticleSystem* warm = Make([](ParticleSystem& p) {
    p.main().duration = 2.0f;
    p.main().prewarm = true;
    p.emission().rateOverTime = 10.0f;
  });
  EXPECT_NEAR(warm->particleCount(), 20, 1) << "a whole cycle already run";

  ParticleSystem* sim = Make([](ParticleSystem& p) {
    p.main().playOnAwake = false;
    p.emission().rateOverTime = 10.0f;
  });
  // Advances one second at once without the frame clock, giving 10 particles, and leaves the
  // system paused so that later frames do not move it on.
  sim->Simulate(1.0f);
  EXPECT_NEAR(sim->particleCount(), 10, 1);
  EXPECT_TRUE(sim->isPaused());
}

TEST_F(ParticleTest, ClockSettingsDecideWhetherAStoppedGameClockStopsParticles) {
  ParticleSystem* scaled = Make([](ParticleSystem& p) { p.emission().rateOverTime = 30.0f; });
  ParticleSystem* unscaled = Make([](ParticleSystem& p) {
    p.emission().rateOverTime = 30.0f;
    p.main().useUnscaledTime = true;
  });
  // At scale 0 game time stands still, so the scaled system never reaches its first particle,
  // while the unscaled one gains one in each of the 10 frames.
  Time::SetTimeScale(0.0f);
  Engine::RunFrames(10);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_NEAR(unscaled->particleCount(), 10, 1);
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhereParticlesLive) {
  // Returns a setup function for Make, so that both systems differ only in their simulation space.
  // The inner lambda copies space because it runs after the outer one has returned.
  auto placed = [](ParticleSystemSimulationSpace space) {
    return [space](ParticleSystem& p) {
      p.main().simulationSpace = space;
      p.main().gravityModifier = 1.0f;
      p.main().playOnAwake = false;
      p.transform().SetPosition(Vector3(10, 0, 0));
    };
  };
  ParticleSystem* world = Make(placed(ParticleSystemSimulationSpace::World));
  ParticleSystem* local = Make(placed(ParticleSystemSimulationSpace::Local));
  local->transform().SetRotation(Quaternion::Euler(0, 0, 180));  // upside down
  world->Emit(1);
  local->Emit(1);
  // Positions are given in the simulation space: the world particle reports the system's place,
  // the local one its offset from the system, which is zero.
  EXPECT_EQ(Particles(*world)[0].position, Vector3(10, 0, 0));
  EXPECT_EQ(Particles(*local)[0].position, Vector3(0, 0, 0));

  world->transform().SetPosition(Vector3(0, 0, 0));
  // One second of gravity from rest gives a speed of 9.81. The fall is about 4.9 units, and the
  // bound of -4 below leaves room for the error of stepping frame by frame.
  Engine::RunFrames(30);
  Particle w = Particles(*world)[0];
  Particle l = Particles(*local)[0];
  EXPECT_NEAR(w.position.x, 10.0f, 1e-4f) << "world particles stay behind when the system moves";
  EXPECT_NEAR(w.velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(l.velocity.y, 9.81f, 1e-3f) << "gravity pulls down in the world, up in an upside-down system";
  EXPECT_LT(w.position.y, -4.0f);
}

// One row of the shape table: setup configures the shape, and check then runs on each emitted
// particle.
struct ShapeCase {
  const char* name;
  std::function<void(ParticleShapeModule&)> setup;
  std::function<void(const Particle&)> check;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ParticleShapeTest : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, ParticlesStartOnTheShape) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main().playOnAwake = false;
    // With speed 1 the velocity is also the unit direction, so the checks can compare it with a
    // normal or an axis directly.
    p.main().startSpeed = 1.0f;
    p.shape().enabled = true;
  });
  GetParam().setup(ps->shape());
  ps->Emit(50);
  ASSERT_EQ(ps->particleCount(), 50);
  std::set<float> xs;
  for (const Particle& p : Particles(*ps)) {
    GetParam().check(p);
    EXPECT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
    xs.insert(p.position.x);
  }
  // The name is a C string, so one side must be a std::string to compare text rather than
  // pointers. Without a shape all particles start at the same point, so no spread is expected.
  if (GetParam().name != std::string("Off")) {
    EXPECT_GT(xs.size(), 10u) << "particles are spread over the shape";
  }
}

// Declared at namespace scope so that the lambdas in the table can use it without a capture.
const auto kNear = [](float a, float b) { EXPECT_NEAR(a, b, 1e-4f); };

INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleShapeTest,
    ::testing::Values(ShapeCase{"Off", [](ParticleShapeModule& s) { s.enabled = false; },
                                [](const Particle& p) {
                                  EXPECT_EQ(p.position, Vector3::zero);
                                  EXPECT_EQ(p.velocity, Vector3::forward);
                                }},
                      ShapeCase{"SphereSurface",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Sphere;
                                  s.radius = 2.0f;
                                  // Thickness 0 leaves only the outer skin: positions lie at
                                  // exactly the radius, and the dot product of 1 says that
                                  // particles leave straight outwards.
                                  s.radiusThickness = 0.0f;
                                },
                                [](const Particle& p) {
                                  kNear(p.position.magnitude(), 2.0f);
                                  kNear(Vector3::Dot(p.position.normalized(), p.velocity), 1.0f);
                                }},
                      ShapeCase{"SphereVolume",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Sphere;
                                  s.radius = 2.0f;
                                },
                                [](const Particle& p) { EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f); }},
                      ShapeCase{"Hemisphere",
                                [](ParticleShapeModule& s) { s.shapeType = ParticleSystemShapeType::Hemisphere; },
                                [](const Particle& p) { EXPECT_GE(p.position.z, 0.0f); }},
                      ShapeCase{"StraightCone",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Cone;
                                  // At angle 0 the sides are parallel: particles start on the base
                                  // disc of radius 1 at z = 0 and fly along +z.
                                  s.angle = 0.0f;
                                },
                                [](const Particle& p) {
                                  EXPECT_EQ(p.position.z, 0.0f);
                                  EXPECT_LE(Vector2(p.position.x, p.position.y).magnitude(), 1.0f + 1e-4f);
                                  kNear(p.velocity.z, 1.0f);
                                }},
                      ShapeCase{"ConeRim",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Cone;
                                  s.angle = 30.0f;
                                  // On the rim the direction leans by the full cone angle, so the
                                  // z part of the unit velocity is cos 30°, about 0.866.
                                  s.radiusThickness = 0.0f;
                                },
                                [](const Particle& p) {
                                  kNear(Vector2(p.position.x, p.position.y).magnitude(), 1.0f);
                                  kNear(p.velocity.z, std::cos(30.0f * Mathf::Deg2Rad));
                                }},
                      ShapeCase{"Box",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Box;
                                  // The scale is the full edge length, so the half extents are 1,
                                  // 2 and 3. With the offset of 10, y runs from 8 to 12.
                                  s.scale = Vector3(2, 4, 6);
                                  s.position = Vector3(0, 10, 0);
                                },
                                [](const Particle& p) {
                                  EXPECT_LE(std::fabs(p.position.x), 1.0f);
                                  EXPECT_LE(std::fabs(p.position.y - 10.0f), 2.0f);
                                  EXPECT_LE(std::fabs(p.position.z), 3.0f);
                                }},
                      ShapeCase{"MeshSurface",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Mesh;
                                  // A 4 by 4 plane spans -2 to 2 in x and z at y = 0, and its
                                  // normal +y becomes the direction of the particles.
                                  s.mesh = Primitives::Plane(Vector2(4, 4), 2, 2);
                                },
                                [](const Particle& p) {
                                  kNear(p.position.y, 0.0f);
                                  EXPECT_LE(std::fabs(p.position.x), 2.0f);
                                  EXPECT_LE(std::fabs(p.position.z), 2.0f);
                                  kNear(p.velocity.y, 1.0f);
                                }},
                      ShapeCase{"MeshVertices",
                                [](ParticleShapeModule& s) {
                                  s.shapeType = ParticleSystemShapeType::Mesh;
                                  s.meshShapeType = ParticleSystemMeshShapeType::Vertex;
                                  // On a unit sphere about the origin a vertex equals its own
                                  // normal, so the dot product of position and velocity is 1 when
                                  // particles leave along the normal.
                                  s.mesh = Primitives::Sphere(1.0f, 12, 8);
                                },
                                [](const Particle& p) {
                                  kNear(p.position.magnitude(), 1.0f);
                                  kNear(Vector3::Dot(p.position, p.velocity), 1.0f);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, MeshRendererShapeEmitsFromThatRendererWhereItStands) {
  GameObject* treat = GameObject::Create("treat");
  treat->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Plane(Vector2(2, 2)));
  auto* target = treat->AddComponent<MeshRenderer>();
  // The system itself stays at the origin, so particles at x = 5 prove that the target's transform
  // is applied. The turn stands the plane upright, so x is the same over its whole surface.
  treat->transform().SetPosition(Vector3(5, 0, 0));
  treat->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // the plane's up now faces -x

  ParticleSystem* ps = Make([&](ParticleSystem& p) {
    p.main().playOnAwake = false;
    p.main().startSpeed = 1.0f;
    p.shape().enabled = true;
    p.shape().shapeType = ParticleSystemShapeType::MeshRenderer;
    p.shape().meshRenderer = target;
  });
  ps->Emit(20);
  for (const Particle& p : Particles(*ps)) {
    EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.x, -1.0f, 1e-4f);
  }
}

TEST_F(ParticleTest, StartColourModes) {
  // Emits 100 particles from a fresh system with the given gradient and collects their start
  // colours.
  auto colours = [&](const MinMaxGradient& g) {
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
      p.main().playOnAwake = false;
      p.main().startColor = g;
    });
    ps->Emit(100);
    std::vector<Color> out;
    for (const Particle& p : Particles(*ps)) out.push_back(p.startColor);
    return out;
  };

  Color juice(0.8f, 0.2f, 0.1f, 1.0f);
  for (const Color& c : colours(juice)) EXPECT_EQ(c, juice);

  std::set<float> greys;
  for (const Color& c : colours(MinMaxGradient(Color::black, Color::white))) {
    // Black and white are mixed with one random factor for the whole colour. Separate factors per
    // channel would give tinted colours here.
    EXPECT_FLOAT_EQ(c.r, c.g);
    EXPECT_GE(c.r, 0.0f);
    EXPECT_LE(c.r, 1.0f);
    greys.insert(c.r);
  }
  EXPECT_GT(greys.size(), 50u);

  // A topping's gradient in random-colour mode: each particle takes a colour of the gradient.
  Gradient g;
  g.SetKeys({{Color::red, 0.5f}, {Color::blue, 1.0f}}, {});
  // Fixed mode does not blend between keys: the first half of the gradient is pure red, the rest
  // pure blue, so exact comparison works.
  g.SetMode(GradientMode::Fixed);
  MinMaxGradient random(g);
  random.mode = ParticleSystemGradientMode::RandomColor;
  int reds = 0, blues = 0;
  for (const Color& c : colours(random)) {
    reds += c == Color::red;
    blues += c == Color::blue;
  }
  // The sum proves that no other colour appeared. About 50 of each are expected, and the bounds of
  // 20 leave wide room for chance.
  EXPECT_EQ(reds + blues, 100);
  EXPECT_GT(reds, 20);
  EXPECT_GT(blues, 20);
}

TEST_F(ParticleTest, TheSameEngineSeedGivesTheSameParticles) {
  auto run = [](uint32_t seed) {
    // Each run starts the engine afresh, so nothing carries over from the one before. The
    // particles are returned by value and can be compared afterwards.
    Engine::Init();
    // Set before Make, because the system already plays when it wakes.
    Random::SetFixedSeed(seed);
    ParticleSystem* ps = Make([](ParticleSystem& p) {
      p.shape().enabled = true;
      p.shape().shapeType = ParticleSystemShapeType::Sphere;
      p.main().startSpeed = MinMaxCurve(1.0f, 5.0f);
      p.emission().rateOverTime = 30.0f;
    });
    Engine::RunFrames(10);
    return Particles(*ps);
  };
  std::vector<Particle> a = run(42), b = run(42), c = run(43);
  // The fixed seed is global and would reach later tests. It is lifted before the assertions,
  // since a failing ASSERT leaves the test at once.
  Random::SetFixedSeed(std::nullopt);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
  }
  EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST_F(ParticleTest, AFixedRandomSeedRepeatsEveryPlay) {
  auto fixed = [](ParticleSystem& p) {
    p.main().playOnAwake = false;
    p.SetUseAutoRandomSeed(false);
    p.SetRandomSeed(7);
    p.shape().enabled = true;
    p.emission().SetBurst(0, ParticleBurst(0.0f, 10.0f));
  };
  ParticleSystem* a = Make(fixed);
  ParticleSystem* b = Make(fixed);
  // The systems stand apart, yet positions must match, since they are compared in each system's
  // own space.
  b->transform().SetPosition(Vector3(3, 0, 0));
  a->Play();
  b->Play();
  Engine::RunFrames(1);
  std::vector<Particle> pa = Particles(*a), pb = Particles(*b);
  ASSERT_EQ(pa.size(), 10u);
  ASSERT_EQ(pb.size(), 10u);
  for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].position, pb[i].position);
}

class ParticleBakeTest : public ParticleTest {
 protected:
  ParticleSystem* ps = nullptr;
  // The base SetUp must come first, since Make needs the running engine. The three particles all
  // sit at the system's origin, so the baked bounds are those of a single particle of size 2.
  void SetUp() override {
    ParticleTest::SetUp();
    ps = Make([](ParticleSystem& p) {
      p.main().playOnAwake = false;
      p.main().startSize = 2.0f;
      p.main().startColor = Color::green;
      p.transform().SetPosition(Vector3(0, 5, 0));
    });
    ps->Emit(3);
  }
};

TEST_F(ParticleBakeTest, BillboardsBakeToOneQuadPerParticle) {
  Mesh baked;
  ps->BakeMesh(baked);
  // A quad has 4 vertices and 6 indices, so 3 particles give 12 and 18.
  EXPECT_EQ(baked.vertexCount(), 12);
  EXPECT_EQ(baked.triangles().size(), 18u);
  ASSERT_EQ(baked.colors().size(), 12u);
  for (const Color& c : baked.colors()) EXPECT_EQ(c, Color::green);
  EXPECT_EQ(baked.bounds().center, Vector3::zero) << "in the system's own space";
  EXPECT_EQ(baked.bounds().size(), Vector3(2, 2, 0));
  // No camera exists in this test, so the quads keep their default facing along -z.
  for (const Vector3& n : baked.normals()) EXPECT_EQ(n, Vector3::back);

  // With true the system's transform goes into the vertices, which moves the centre to the
  // system's height of 5.
  ps->BakeMesh(baked, true);
  EXPECT_EQ(baked.bounds().center, Vector3(0, 5, 0));
}

TEST_F(ParticleBakeTest, BillboardsFaceTheMainCamera) {
  GameObject* camObj = GameObject::Create("cam");
  // The tag is what makes this the main camera that the billboards turn to.
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().SetPosition(Vector3(0, 20, 0));
  camObj->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking down
  Mesh baked;
  ps->BakeMesh(baked);
  for (const Vector3& n : baked.normals()) {
    EXPECT_NEAR(n.y, 1.0f, 1e-5f);
  }
  // Quads facing straight up lie flat, so the height of the bounds shrinks to nothing.
  EXPECT_NEAR(baked.bounds().size().y, 0.0f, 1e-5f);
}

TEST_F(ParticleBakeTest, MeshModeBakesACopyOfTheParticleMeshPerParticle) {
  // Setting a mesh also switches the render mode, so no separate call is needed.
  ps->renderer()->SetMesh(Primitives::Sphere(0.5f, 8, 4));
  EXPECT_EQ(ps->renderer()->renderMode(), ParticleSystemRenderMode::Mesh);
  int perParticle = ps->renderer()->mesh()->vertexCount();
  Mesh baked;
  ps->renderer()->BakeMesh(baked);
  EXPECT_EQ(baked.vertexCount(), 3 * perParticle);
  EXPECT_EQ(baked.triangles().size(), 3 * ps->renderer()->mesh()->triangles().size());
  EXPECT_NEAR(baked.bounds().size().x, 2.0f, 1e-4f) << "the unit-diameter sphere scaled by the start size";

  ps->renderer()->SetMesh(nullptr);
  ps->BakeMesh(baked);
  // A cube has 4 vertices on each of its 6 faces, 24 per particle.
  EXPECT_EQ(baked.vertexCount(), 3 * 24) << "a cube without a particle mesh";

  ps->Clear();
  ps->BakeMesh(baked);
  // Baking without particles must empty the mesh, which still holds the cubes from the bake
  // before.
  EXPECT_EQ(baked.vertexCount(), 0);
}

TEST_F(ParticleBakeTest, RendererBoundsCoverTheParticles) {
  // These bounds are in world space, unlike a plain bake, and have the particle size on all three
  // axes although a billboard itself is flat.
  Bounds b = ps->renderer()->bounds();
  EXPECT_EQ(b.center, Vector3(0, 5, 0));
  EXPECT_EQ(b.size(), Vector3(2, 2, 2));
}

}  // namespace
