// The frame animators: each value at the quarter points of its wave, which clock its phase follows
// (the enabling's or the game's), and the restart when enabled again.

#include "game/screens/FrameAnimators.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "screens/WidgetFixture.h"

using engine::Vector2;
using engine::Vector3;
using screenstest::RunFor;
using screenstest::RunUntil;
using namespace Main::UIModule;

namespace {

// Steps the engine to chosen clock times and compares what an animator wrote with the value worked
// out for that moment. Place builds the widget and its lambda sets the fields, then RunFor or
// RunUntil moves the clock and the test reads the transform, rectangle or canvas group. Some waves
// count from their enabling and some from the game clock, so several tests let the clock run on
// first, which sets the two apart.
constexpr float Tolerance = 1e-4f;

// A speed of 1.25 swings once per 0.8 s: peak at 0.2 s, rest at 0.4 s, trough at 0.6 s.
constexpr float QuarterSpeed = 1.25f;

struct WaveCase {
  double seconds;  // since enabling
  float wave;      // -1 .. 1
};
// The wave is sin(2 pi * 1.25 * t): at 0.2 s the phase is pi / 2, so it is 1. The entry at 1.0 s
// is the same peak one period later.
constexpr WaveCase Quarters[] = {{0.2, 1.0f}, {0.4, 0.0f}, {0.6, -1.0f}, {0.8, 0.0f}, {1.0, 1.0f}};

// The first argument picks the overload, so callers can write the expected value as a bare braced
// list.
void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
}
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

using FrameAnimatorsTest = screenstest::WidgetTest;

TEST_F(FrameAnimatorsTest, ScreenArrowBobsFromWhereItWokeByItsOffset) {
  const Vector2 base{100.0f, 200.0f};
  auto* arrow = Place<ArrowAnimator>([&](ArrowAnimator& a) {
    a.GetComponent<engine::RectTransform>()->SetAnchoredPosition(base);
    a.speed = QuarterSpeed;
  });
  auto* rect = arrow->GetComponent<engine::RectTransform>();
  const double enabled = engine::Time::timeAsDouble();
  for (const WaveCase& c : Quarters) {
    RunUntil(enabled + c.seconds);
    // The -80 is not set above, so this pins the default offset too: y is 120 at the peak, 200 at
    // rest and 280 at the trough.
    ExpectNear(rect->anchoredPosition(), base + Vector2(0.0f, -80.0f) * c.wave, std::to_string(c.seconds) + " s");
  }
}

TEST_F(FrameAnimatorsTest, ScreenWavesStartOverWhenEnabledAgain) {
  // Puts the clock 0.3 s ahead of the enabling. A wave on the game clock would stand at sin(2 pi *
  // 1.25 * 0.5) = -0.71 at the first check, not at its peak.
  RunFor(0.3);
  auto* wave = Place<SineWavePositionAnimator>([](SineWavePositionAnimator& w) {
    w.offset = {30.0f, 0.0f};
    w.speed = QuarterSpeed;
  });
  auto* rect = wave->GetComponent<engine::RectTransform>();
  RunFor(0.2);
  ExpectNear(rect->anchoredPosition(), {30.0f, 0.0f}, "peak 0.2 s after the first enabling");

  wave->gameObject().SetActive(false);
  RunFor(0.1);
  wave->gameObject().SetActive(true);
  // A peak here means that neither the time already run nor the position left behind counts:
  // taking the old x of 30 as the new rest would give 60.
  RunFor(0.2);
  ExpectNear(rect->anchoredPosition(), {30.0f, 0.0f}, "peak 0.2 s after the second");
  RunFor(0.4);
  ExpectNear(rect->anchoredPosition(), {-30.0f, 0.0f}, "trough 0.6 s after the second");
}

TEST_F(FrameAnimatorsTest, SineWaveMovesTheRectangleItIsGiven) {
  engine::GameObject* target = engine::GameObject::Create("target", &canvas->transform());
  auto* targetRect = target->AddComponent<engine::RectTransform>();
  targetRect->SetAnchoredPosition({0.0f, 50.0f});
  auto* wave = Place<SineWavePositionAnimator>([&](SineWavePositionAnimator& w) {
    // With a rectangle given, the wave swings that one about its own resting place: y 50 plus the
    // offset of 10.
    w.rectTransform = targetRect;
    w.offset = {0.0f, 10.0f};
    w.speed = QuarterSpeed;
  });
  RunFor(0.2);
  ExpectNear(targetRect->anchoredPosition(), {0.0f, 60.0f}, "the target");
  ExpectNear(wave->GetComponent<engine::RectTransform>()->anchoredPosition(), {0.0f, 0.0f}, "its own rectangle");
}

TEST_F(FrameAnimatorsTest, WorldArrowKeepsThePhaseOfTheClock) {
  // A phase counted from about this moment would be at 0.71 of the swing at clock 0.2 s, so the
  // full swing there shows that the game clock drives it.
  RunUntil(0.1);
  engine::GameObject* go = engine::GameObject::Create("arrow");
  go->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  go->AddComponent<Main::CoreModule::ArrowAnimator>()->speed = QuarterSpeed;
  for (const WaveCase& c : Quarters) {
    RunUntil(c.seconds);
    ExpectNear(go->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f) + Vector3(0.0f, -0.5f, 0.0f) * c.wave,
               "clock " + std::to_string(c.seconds) + " s");
  }
}

TEST_F(FrameAnimatorsTest, ScaleWaveStartsHalfwayAndRisesToTheMaximum) {
  const Vector3 min{1.0f, 1.0f, 1.0f}, max{1.2f, 1.4f, 1.0f}, mid{1.1f, 1.2f, 1.0f};
  RunFor(0.3);
  auto* pulse = Place<SineWaveScaleAnimator>([&](SineWaveScaleAnimator& s) {
    s.minScale = min;
    s.maxScale = max;
    s.speed = QuarterSpeed;
  });
  const double enabled = engine::Time::timeAsDouble();
  engine::Engine::RunFrame();
  const Vector3 first = pulse->transform().localScale();
  EXPECT_GT(first.y, mid.y);
  EXPECT_LT(first.y, max.y);
  const struct {
    double seconds;
    Vector3 scale;
  } cases[] = {{0.2, max}, {0.4, mid}, {0.6, min}, {1.0, max}};
  for (const auto& c : cases) {
    RunUntil(enabled + c.seconds);
    ExpectNear(pulse->transform().localScale(), c.scale, std::to_string(c.seconds) + " s");
  }

  // Without a restart the wave would be 1.3 s old at the last check, at -0.71 of its swing and
  // near the minimum.
  pulse->gameObject().SetActive(false);
  RunFor(0.1);
  pulse->gameObject().SetActive(true);
  RunFor(0.2);
  ExpectNear(pulse->transform().localScale(), max, "peak 0.2 s after enabling again");
}

TEST_F(FrameAnimatorsTest, AlphaWaveFollowsTheClockInRadiansPerSecond) {
  auto* fader = Place<SineWaveAlphaAnimator>([](SineWaveAlphaAnimator& f) {
    f.gameObject().AddComponent<engine::CanvasGroup>();
    f.speed = 5.0f * engine::Mathf::PI;  // peak at 0.1 s, trough at 0.3 s
  });
  auto* group = fader->GetComponent<engine::CanvasGroup>();
  // Alpha is 0.5 + 0.5 sin(clock * speed): at 0.1 s the phase is pi / 2 and alpha 1. No factor of
  // 2 pi is applied, unlike in the waves that use QuarterSpeed.
  const struct {
    double clock;
    float alpha;
  } cases[] = {{0.1, 1.0f}, {0.2, 0.5f}, {0.3, 0.0f}, {0.4, 0.5f}, {0.5, 1.0f}};
  for (const auto& c : cases) {
    RunUntil(c.clock);
    EXPECT_NEAR(group->alpha(), c.alpha, Tolerance) << c.clock << " s";
  }
  // The phase is the clock times the speed, not a running sum: at speed 0 it drops to 0 and alpha
  // to 0.5, where a sum would have stayed at the peak reached at 0.5 s.
  fader->speed = 0.0f;
  engine::Engine::RunFrame();
  EXPECT_NEAR(group->alpha(), 0.5f, Tolerance) << "standing still halfway";
}

TEST_F(FrameAnimatorsTest, StarburstTurnsClockwiseAndSwingRocksOnTheClock) {
  RunUntil(0.1);
  auto* rays = Place<Starburst>();
  auto* swing = Place<Swing>([](Swing& s) { s.speed = QuarterSpeed; });
  // Where the top of each element points on the screen.
  const auto top = [](const engine::Behaviour& b) { return b.transform().localRotation() * Vector3::up; };
  // A positive turn about z is anticlockwise, so the swing's peak of +8 degrees leans the top to
  // the left.
  const float tilt = 8.0f * engine::Mathf::Deg2Rad;
  const Vector3 upright{0.0f, 1.0f, 0.0f}, leftward{-std::sin(tilt), std::cos(tilt), 0.0f},
      rightward{std::sin(tilt), std::cos(tilt), 0.0f};
  // A zero vector marks a time at which that element is not checked; a real direction has length
  // 1. The rays turn 180 degrees a second by the clock: 36 at 0.2 s, though they were placed at
  // 0.1 s.
  const struct {
    double clock;
    Vector3 raysTop;
    Vector3 swingTop;
  } cases[] = {
      {0.2, {std::sin(0.2f * engine::Mathf::PI), std::cos(0.2f * engine::Mathf::PI), 0.0f}, leftward},
      {0.4, {std::sin(0.4f * engine::Mathf::PI), std::cos(0.4f * engine::Mathf::PI), 0.0f}, upright},
      {0.5, {1.0f, 0.0f, 0.0f}, {}},  // half a turn per second: a quarter, clockwise
      {0.6, {}, rightward},
      {1.0, {0.0f, -1.0f, 0.0f}, leftward},
      {1.5, {-1.0f, 0.0f, 0.0f}, {}},
  };
  for (const auto& c : cases) {
    RunUntil(c.clock);
    const std::string when = std::to_string(c.clock) + " s";
    if (c.raysTop != Vector3()) ExpectNear(top(*rays), c.raysTop, "rays at " + when);
    if (c.swingTop != Vector3()) ExpectNear(top(*swing), c.swingTop, "swing at " + when);
  }
}

TEST_F(FrameAnimatorsTest, RotateTransformSpinsAboutItsOwnAxis) {
  engine::GameObject* go = engine::GameObject::Create("wheel");
  go->transform().SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right));  // its up is world forward
  auto* spinner = go->AddComponent<RotateTransform>();
  spinner->speed = 0.5f;
  RunFor(0.5);
  // A quarter turn backwards about its own up: its forward now points left.
  const engine::Quaternion expected =
      engine::Quaternion::AngleAxis(90.0f, Vector3::right) * engine::Quaternion::AngleAxis(-90.0f, Vector3::up);
  // Forward shows the angle and up shows the axis. The spin stands on the right of the product,
  // which makes it a turn about the wheel's own up; on the left it would be about the world's.
  ExpectNear(go->transform().localRotation() * Vector3::forward, expected * Vector3::forward, "after 0.5 s");
  ExpectNear(go->transform().localRotation() * Vector3::up, Vector3::forward, "its axis stays");
}

TEST_F(FrameAnimatorsTest, RotateTransformStartsAtARandomAngleOnlyWhenAsked) {
  // A fixed seed gives the same two angles in each run, so the distance check below cannot fail by
  // chance.
  engine::Random::InitState(7);
  const auto spinner = [this](bool randomOffset) {
    return Place<RotateTransform>([=](RotateTransform& r) {
      r.direction = Vector3::forward;
      r.randomOffset = randomOffset;
    });
  };
  auto* plain = spinner(false);
  auto* first = spinner(true);
  auto* second = spinner(true);
  const auto right = [](const RotateTransform* r) { return r->transform().localRotation() * Vector3::right; };
  ExpectNear(right(plain), Vector3::right, "no offset");
  for (const RotateTransform* r : {first, second}) {
    ExpectNear(r->transform().localRotation() * Vector3::forward, Vector3::forward, "turned about its direction only");
  }
  EXPECT_GT(Vector3::Distance(right(first), right(second)), 1e-3f) << "each draws its own angle";
}

}  // namespace
