// The small effect scripts: juice burst colour, switching several flames at once, the spray can's
// wobble, the shattered spike, the shared hue-shifting outline and the gold materials of VIP levels.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/app/AppController.h"
#include "game/core/player/Player.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/effects/GoldMaterialRemapper.h"
#include "game/effects/JuiceFillVFX.h"
#include "game/effects/MultiParticlesHandler.h"
#include "game/effects/OutlineableHueShift.h"
#include "game/effects/SpikeDestructionVFX.h"
#include "game/effects/SprayCanAnimator.h"
#include "support/EngineFixture.h"
#include "support/MathAsserts.h"

using namespace Main::CoreModule;
using engine::Vector3;

namespace {

using SmallEffectsTest = testsupport::EngineTest;

TEST_F(SmallEffectsTest, JuiceFillBurstTakesOneConstantColour) {
  engine::GameObject* go = engine::GameObject::Create("juice-fill");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // A start colour between two constants is set first, so the check on the mode proves that
  // SetColor replaces the whole gradient and not just one of its colours.
  ps->main().startColor = engine::MinMaxGradient(engine::Color::red, engine::Color::blue);
  auto* vfx = go->AddComponent<JuiceFillVFX>();
  const engine::Color juice(0.2f, 0.7f, 0.3f, 1.0f);
  vfx->SetColor(juice);
  EXPECT_EQ(ps->main().startColor.mode, engine::ParticleSystemGradientMode::Color);
  // Both arguments are arbitrary: a constant colour ignores the time and the random value, so any
  // pair must give the juice colour.
  EXPECT_EQ(ps->main().startColor.Evaluate(0.3f, 0.9f), juice);

  engine::GameObject::Create("no-particles")->AddComponent<JuiceFillVFX>()->SetColor(juice);  // logged, no effect
}

class MultiParticlesTest : public SmallEffectsTest {
 protected:
  void SetUp() override {
    SmallEffectsTest::SetUp();
    root = engine::GameObject::Create("flames");
    own = root->AddComponent<engine::ParticleSystem>();
    child = engine::GameObject::Create("core", &root->transform())->AddComponent<engine::ParticleSystem>();
    engine::GameObject* off = engine::GameObject::Create("spare", &root->transform());
    // Deactivated before the handler exists, because the handler gathers its systems on wake and
    // skips those on inactive objects.
    off->SetActive(false);
    hidden = off->AddComponent<engine::ParticleSystem>();
    // Added last for the same reason: a system created after this line would not be in the
    // handler's list.
    handler = root->AddComponent<MultiParticlesHandler>();
  }
  engine::GameObject* root = nullptr;
  engine::ParticleSystem *own = nullptr, *child = nullptr, *hidden = nullptr;
  MultiParticlesHandler* handler = nullptr;
};

TEST_F(MultiParticlesTest, TakesItsOwnAndActiveDescendantSystems) {
  ASSERT_EQ(handler->particleSystems.size(), 2u);
  // The handler's own system comes before those of its descendants, and the other test may rely on
  // both being present.
  EXPECT_EQ(handler->particleSystems[0].get(), own);
  EXPECT_EQ(handler->particleSystems[1].get(), child);
}

TEST_F(MultiParticlesTest, SwitchesEmissionAndLetsLiveParticlesRunOut) {
  engine::Engine::RunFrames(10);
  const int live = child->particleCount();
  // Without live particles the later comparison would hold as 0 equals 0 and show nothing about
  // clearing.
  ASSERT_GT(live, 0);
  for (int repeat = 0; repeat < 2; ++repeat) {  // switching off twice is harmless
    handler->EnableEmission(false);
    EXPECT_FALSE(own->emission().enabled);
    EXPECT_FALSE(child->emission().enabled);
  }
  EXPECT_TRUE(hidden->emission().enabled) << "an inactive system at wake is not handled";
  engine::Engine::RunFrame();
  EXPECT_EQ(child->particleCount(), live) << "nothing new, nothing cleared";
  handler->EnableEmission(true);
  EXPECT_TRUE(own->emission().enabled && child->emission().enabled);

  // Only the component is destroyed, so the handler's list still has an entry for it, which
  // EnableEmission must step over and still reach the remaining system.
  engine::Object::Destroy(child);
  engine::Engine::RunFrame();
  handler->EnableEmission(false);  // a destroyed system is skipped
  EXPECT_FALSE(own->emission().enabled);

  auto* empty = engine::GameObject::Create("empty")->AddComponent<MultiParticlesHandler>();
  EXPECT_TRUE(empty->particleSystems.empty());
  empty->EnableEmission(false);
}

class SprayCanTest : public SmallEffectsTest {
 protected:
  // The pose the motion gives at t seconds after enabling, from a rest pose without rotation.
  static Vector3 Expected(const SprayCanAnimator& a, const Vector3& base, const Vector3& up, float t) {
    // With the factor π here and the factor 2 in each sine, one cycle takes 1 / speed seconds, so
    // a speed of 1 means one full swing per second. The offset shifts the phase of both motions
    // alike.
    const float s = (t + a.randomTimeOffset) * engine::Mathf::PI;
    Vector3 p = base + up * (a.verticalAmplitude * std::sin(a.verticalSpeed * 2.0f * s));
    // The sway runs against z: while the sine is positive the can moves towards negative z.
    p.z -= a.horizontalAmplitude * std::sin(2.0f * s * a.horizontalSpeed);
    return p;
  }
};

TEST_F(SprayCanTest, BobsSwaysAndRocksAroundItsRestPose) {
  engine::GameObject* holder = engine::GameObject::Create("holder");
  engine::GameObject* can = engine::GameObject::Create("can", &holder->transform());
  can->transform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
  auto* anim = can->AddComponent<SprayCanAnimator>();
  // Set after the component has woken, so the test knows the phase and can calculate the same sine
  // as the animator.
  anim->randomTimeOffset = 0.1f;
  // The motion is timed from the moment of enabling, not from the start of the engine, so that
  // moment is kept to work out t.
  const float born = engine::Time::time();
  for (int frame = 0; frame < 12; ++frame) {
    engine::Engine::RunFrame();
    SCOPED_TRACE(frame);
    const float t = engine::Time::time() - born;
    const float s = (t + 0.1f) * engine::Mathf::PI;
    const float h = std::sin(2.0f * s * anim->horizontalSpeed);
    const Vector3 p = can->transform().localPosition();
    // The bob follows the can's own up axis, which the rock of the previous frame has tilted.
    EXPECT_NEAR(p.z, 3.0f - 0.25f * h, 0.26f);
    const float angle = can->transform().localEulerAngles().z;
    // Euler angles may be read as 0 to 360, so a tilt of -20 can appear as 340. DeltaAngle brings
    // it back to -20 before the comparison. The rock has the opposite sign to the sway and reaches
    // 20 degrees.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, angle), -h * 20.0f, 1e-3f);
  }
}

TEST_F(SprayCanTest, UprightCanFollowsTheFormula) {
  engine::GameObject* can = engine::GameObject::Create("can");
  auto* anim = can->AddComponent<SprayCanAnimator>();
  anim->rotationalAmplitude = 0.0f;  // keeps the up axis upright, so the motion is exact
  const float born = engine::Time::time();
  for (int frame = 0; frame < 40; ++frame) {
    engine::Engine::RunFrame();
    const float t = engine::Time::time() - born;
    // Expected reads the offset, speeds and amplitudes from the animator itself, so the check
    // holds for whatever phase this can was given.
    testsupport::ExpectNear(can->transform().localPosition(), Expected(*anim, Vector3::zero, Vector3::up, t), 1e-5f);
  }
}

TEST_F(SprayCanTest, EnablingAgainRestartsFromThePoseAtThatMoment) {
  engine::GameObject* can = engine::GameObject::Create("can");
  auto* anim = can->AddComponent<SprayCanAnimator>();
  anim->rotationalAmplitude = 0.0f;
  engine::Engine::RunFrames(7);
  const Vector3 pose = can->transform().localPosition();
  // The can must have left the origin by now, or a restart from the current pose would look the
  // same as one from the first rest pose.
  ASSERT_GT(pose.magnitude(), 0.01f);
  anim->SetEnabled(false);
  // Enabling takes the present local position as the new base and starts the clock again, so the
  // expected pose below is built from pose and a new birth time.
  anim->SetEnabled(true);
  const float born = engine::Time::time();
  engine::Engine::RunFrames(3);
  testsupport::ExpectNear(can->transform().localPosition(),
                          Expected(*anim, pose, Vector3::up, engine::Time::time() - born), 1e-5f);
}

// Fixed seeds make the draws repeatable, and twelve of them are enough for all four quarter turns
// to appear in the set that is checked at the end.
TEST_F(SmallEffectsTest, ShatteredSpikeTurnsAQuarterAndBlowsPiecesApartEachWithItsOwnStrength) {
  std::set<int> turns;
  for (int seed = 1; seed <= 12; ++seed) {
    engine::Random::InitState(seed);
    engine::GameObject* spike = engine::GameObject::Create("spike-shattered");
    // Kept inactive until all pieces are listed, because the turn and the blast happen when the
    // effect starts and reach the bodies in rbs.
    spike->SetActive(false);
    auto* vfx = spike->AddComponent<SpikeDestructionVFX>();
    std::vector<engine::Rigidbody*> pieces;
    // Four pieces at the same distance from the blast centre, one on each side.
    for (const Vector3& at : {Vector3(1, 0.5f, 0), Vector3(-1, 0.5f, 0), Vector3(0, 0.5f, 1), Vector3(0, 0.5f, -1)}) {
      engine::GameObject* piece = engine::GameObject::Create("piece", &spike->transform());
      piece->transform().SetLocalPosition(at);
      auto* rb = piece->AddComponent<engine::Rigidbody>();
      // Gravity is off so that the velocity read after the frame comes from the blast alone; the
      // strength is calculated back from it.
      rb->SetUseGravity(false);
      pieces.push_back(rb);
      vfx->rbs.emplace_back(rb);
    }
    spike->SetActive(true);
    engine::Engine::RunFrame();

    const float yaw = spike->transform().eulerAngles().y;
    // Rounds to the nearest quarter, so 270 degrees gives 3. The check that follows then makes
    // sure the yaw really sits on that quarter.
    const int quarter = static_cast<int>(std::lround(yaw / 90.0f)) % 4;
    EXPECT_NEAR(yaw, 90.0f * static_cast<float>(quarter), 1e-3f);
    turns.insert(quarter);
    std::set<float> speeds;
    for (engine::Rigidbody* rb : pieces) {
      const Vector3 v = rb->velocity();
      // The blast centre lies 0.5 above the spike, level with the pieces and one unit from each,
      // so distance cannot explain a difference in speed between them.
      const Vector3 away = rb->transform().position() - (spike->transform().position() + Vector3::up * 0.5f);
      EXPECT_GT(Vector3::Dot(v, away), 0.0f) << "each piece flies away from the centre";
      // Force mode: an impulse of strength × (1 - 1/20) × step, on a body of mass 1.
      const float strength = v.magnitude() / (0.95f * engine::Time::fixedDeltaTime());
      // The allowed draw is 900 to 1500, widened by 0.1 % for float error. A strength of 1000
      // gives a speed of 950 × step, and dividing by 0.95 × step brings back 1000.
      EXPECT_GE(strength, 900.0f * 0.999f);
      EXPECT_LE(strength, 1500.0f * 1.001f);
      speeds.insert(v.magnitude());
    }
    // The set drops equal speeds, so four entries mean four different draws. One strength shared
    // by the whole spike would leave about one.
    EXPECT_EQ(speeds.size(), pieces.size()) << "every piece draws its own strength";
    engine::Object::Destroy(spike);
    engine::Engine::RunFrame();
  }
  EXPECT_EQ(turns.size(), 4u) << "all four quarter turns occur";
}

class HueShiftTest : public SmallEffectsTest {
 protected:
  void SetUp() override {
    SmallEffectsTest::SetUp();
    // The flag is static and shared by all outlines, so it is cleared in case an earlier scene
    // ended with it set; the first outline would then take the colour as already chosen.
    OutlineableHueShift::colorSet = false;
    player = engine::GameObject::Create("Player")->AddComponent<Player>();
    shield = engine::GameObject::Create("Shield")->AddComponent<PowerUpIndicator>();
    // The outlines learn about the shield through the runner, so the tracker has to be linked here
    // for Activate to have an effect on them.
    player->shieldTracker = shield;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* go = engine::GameObject::Create("glowing");
      outlines.push_back(go->AddComponent<engine::Outlinable>());
      // Added after the Outlinable on the same object, which is the component whose front colour
      // it changes.
      go->AddComponent<OutlineableHueShift>();
    }
  }
  Player* player = nullptr;
  PowerUpIndicator* shield = nullptr;
  std::vector<engine::Outlinable*> outlines;
};

TEST_F(HueShiftTest, BlackWithoutShieldOneSharedCyclingHueWithIt) {
  engine::Engine::RunFrame();
  for (auto* o : outlines) EXPECT_EQ(o->frontColor(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));

  shield->Activate(10.0f);
  std::set<uint32_t> seen;
  for (int frame = 0; frame < 6; ++frame) {
    engine::Engine::RunFrame();
    const float t = engine::Time::time() * OutlineableHueShift::speed;
    // The hue is the fraction of time × speed, so a product of 2.3 gives hue 0.3 and the cycle
    // starts again at each whole number.
    const engine::Color expected = engine::Color::HSVToRGB(t - std::floor(t), 0.85f, 1.0f);
    for (auto* o : outlines) {
      EXPECT_EQ(o->frontColor(), outlines[0]->frontColor()) << "every outline shows the same colour in a frame";
      // Compared as 8-bit channels, which hides tiny float differences between the two
      // calculations. Alpha must be fully opaque.
      EXPECT_EQ(o->frontColor().ToRGBA32(), engine::Color(expected.r, expected.g, expected.b, 1.0f).ToRGBA32());
    }
    seen.insert(outlines[0]->frontColor().ToRGBA32());
  }
  EXPECT_EQ(seen.size(), 6u) << "the hue moves on every frame";
  EXPECT_FALSE(OutlineableHueShift::colorSet) << "cleared late in the frame for the next one";
}

// With no runner there is no shield to ask, and the outlines fall back to the same black as
// without a shield. The bare object has nothing to colour and must get through the frame.
TEST_F(HueShiftTest, WithoutRunnerOrOutlineItStaysQuiet) {
  engine::Object::DestroyImmediate(&player->gameObject());
  engine::GameObject::Create("bare")->AddComponent<OutlineableHueShift>();
  engine::Engine::RunFrame();
  for (auto* o : outlines) EXPECT_EQ(o->frontColor(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

class GoldMaterialTest : public SmallEffectsTest {
 protected:
  void TearDown() override {
    // The loaded level type is static, so it returns to standard and a VIP setting cannot leak
    // into later tests.
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    SmallEffectsTest::TearDown();
  }
};

TEST_F(GoldMaterialTest, VipLevelsSwapEveryMaterialStandardLevelsKeepThem) {
  auto plainA = std::make_shared<engine::Material>(), plainB = std::make_shared<engine::Material>();
  auto goldA = std::make_shared<engine::Material>(), goldB = std::make_shared<engine::Material>();
  for (LevelType type : {LevelType::LevelStandard, LevelType::LevelVIP}) {
    // The type is set before the object wakes, because the remapper decides on activation; no
    // frame runs before the materials are checked.
    AppController::SetLoadedLevelType(type);
    engine::GameObject* go = engine::GameObject::Create("railing");
    // Inactive while the renderer and the gold list are assigned, since the swap needs both as
    // soon as the component wakes.
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({plainA, plainB});
    auto* remapper = go->AddComponent<GoldMaterialRemapper>();
    remapper->meshRenderer = renderer;
    remapper->materials = {goldA, goldB};
    go->SetActive(true);
    const std::vector<std::shared_ptr<engine::Material>> expected =
        type == LevelType::LevelVIP ? std::vector{goldA, goldB} : std::vector{plainA, plainB};
    // Shared pointers compare by address, so four materials with the same default content can
    // still be told apart, and their order in the slots counts too.
    EXPECT_EQ(renderer->sharedMaterials(), expected);
  }
}

}  // namespace
