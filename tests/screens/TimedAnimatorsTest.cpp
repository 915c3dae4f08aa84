// The timed animators: each value at the peaks and ends the animations give, the rest between
// loops, and the restart from the beginning when enabled again.

#include "game/screens/TimedAnimators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/helpers/Easings.h"
#include "screens/WidgetFixture.h"

using engine::Vector2;
using Main::Easings;
using screenstest::RunFor;
using screenstest::RunUntil;
using namespace Main::UIModule;

namespace {

// Absolute slack for values worked out through an easing or a division, used on positions of a few
// hundred units as well as on scales near 1.
constexpr float Tolerance = 1e-4f;
constexpr float Pi = engine::Mathf::PI;

using TimedAnimatorsTest = screenstest::WidgetTest;

std::string At(double seconds) { return std::to_string(seconds) + " s"; }

// The slide's target is the anchored position the element has when it wakes, and Place wakes it
// after the settings are in. The expected x is from.x plus 400 units times the eased share of the
// duration: linear, 0.05 s into 0.1 s, gives -300 + 200 = -100.
TEST_F(TimedAnimatorsTest, AnimateInSlidesFromItsStartToWhereItWasLaidOut) {
  const Vector2 from{-300.0f, 40.0f}, to{100.0f, 40.0f};
  const struct {
    const char* name;
    // A duration of 0 is stretched to 0.02 s. One frame of 0.0125 s is then 0.625 of the way, at x
    // -50, and the second frame at 0.025 s is past the end and lands on 100.
    float duration;
    Easings::Function ease;
    double seconds;
    float x;
  } cases[] = {
      {"zero still slides", 0.0f, Easings::Function::Linear, 0.0125, from.x + 400.0f * (0.0125f / 0.02f)},
      {"zero lasts the shortest slide", 0.0f, Easings::Function::BackEaseOut, 0.025, to.x},
      {"linear halfway", 0.1f, Easings::Function::Linear, 0.05, -100.0f},
      {"linear at its end", 0.1f, Easings::Function::Linear, 0.1, to.x},
      {"back overshoots", 0.2f, Easings::Function::BackEaseOut, 0.1, from.x + 400.0f * Easings::BackEaseOut(0.5f)},
      {"back lands", 0.2f, Easings::Function::BackEaseOut, 0.2, to.x},
  };
  for (const auto& c : cases) {
    auto* slide = Place<AnimateIn>([&](AnimateIn& a) {
      a.GetComponent<engine::RectTransform>()->SetAnchoredPosition(to);
      a.from = from;
      a.duration = c.duration;
      a.easeType = c.ease;
    });
    auto* rect = slide->GetComponent<engine::RectTransform>();
    // No frame has run since the element woke, so enabling alone must have moved it to the start.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, from.x) << c.name << ": starts at once";
    RunFor(c.seconds);
    EXPECT_NEAR(rect->anchoredPosition().x, c.x, Tolerance) << c.name;
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f) << c.name;
    engine::Object::Destroy(&slide->gameObject());
  }
  // The overshoot case proves something only if the curve is above 1 at its middle, so this checks
  // that its expected x lies beyond 100.
  EXPECT_GT(from.x + 400.0f * Easings::BackEaseOut(0.5f), to.x);
}

// The duration is left at its default, and the numbers need it to be 0.1 s: a linear slide from
// -500 to 0 stands at -250 after 0.05 s.
TEST_F(TimedAnimatorsTest, AnimateInSlidesAgainEachTimeItIsShown) {
  auto* slide = Place<AnimateIn>([](AnimateIn& a) {
    a.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    a.from = {0.0f, -500.0f};
    a.easeType = Easings::Function::Linear;
  });
  auto* rect = slide->GetComponent<engine::RectTransform>();
  RunFor(0.05);
  // Cut off halfway, at -250. If the second enable took the current position for the target, the
  // last check would find -250 instead of 0.
  slide->gameObject().SetActive(false);
  slide->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -500.0f) << "back at the start, not where it was cut off";
  RunFor(0.05);
  EXPECT_NEAR(rect->anchoredPosition().y, -250.0f, Tolerance);
  RunFor(0.1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f) << "its place is kept from when it first woke";
}

// Beats over 0.6 s: peaks a quarter and three quarters into each 0.3 s beat, then one for a second.
struct BeatCase {
  double seconds;
  // With a multiplier of 1.1, a swing of 1 means scale 1.1 and a swing of -1 means 0.9.
  float swing;  // of the scale away from 1, in multiples of (multiplier - 1)
};
// One round is 1.6 s, 0.6 of beats and 1.0 of rest, so 1.675 is the first peak of the second round
// and 3.275 = 2 * 1.6 + 0.075 that of the third. The times must rise, since RunUntil can only move
// the clock forward.
constexpr BeatCase Beats[] = {
    {0.075, 1.0f}, {0.15, 0.0f}, {0.225, -1.0f}, {0.375, 1.0f},  {0.525, -1.0f}, {0.6, 0.0f},
    {1.0, 0.0f},   {1.6, 0.0f},  {1.675, 1.0f},  {1.825, -1.0f}, {2.2, 0.0f},    {3.275, 1.0f},
};

// Checks the beats of a scale animator enabled at clock 0.
void ExpectBeats(const engine::Transform& beating, float multiplier, const char* name) {
  for (const BeatCase& c : Beats) {
    RunUntil(c.seconds);
    const engine::Vector3 scale = beating.localScale();
    EXPECT_NEAR(scale.x, 1.0f + (multiplier - 1.0f) * c.swing, Tolerance) << name << " at " << At(c.seconds);
    EXPECT_FLOAT_EQ(scale.x, scale.y) << name << " at " << At(c.seconds);
  }
}

// The multiplier is left unset, so 1.1 pins the default. The widget wakes before any frame runs,
// which puts its start at clock 0 as ExpectBeats needs.
TEST_F(TimedAnimatorsTest, HeartbeatBeatsTwiceThenRestsForASecond) {
  ExpectBeats(Place<HeartbeatAnimator>()->transform(), 1.1f, "default");
}

TEST_F(TimedAnimatorsTest, HeartbeatTakesItsMultiplier) {
  ExpectBeats(Place<HeartbeatAnimator>([](HeartbeatAnimator& h) { h.scaleMultiplier = 1.3f; })->transform(), 1.3f,
              "1.3");
}

TEST_F(TimedAnimatorsTest, NotificationBeatsHarder) {
  ExpectBeats(Place<NotificationAnimator>()->transform(), 1.15f, "notification");
}

TEST_F(TimedAnimatorsTest, BeatsStartOverWhenShownAgain) {
  auto* heart = Place<HeartbeatAnimator>();
  RunUntil(1.0);  // resting
  heart->gameObject().SetActive(false);
  // The first schedule would rest until 1.6 s, so a peak at 1.375 s can only come from a beat that
  // began with the second enable at 1.3 s.
  RunUntil(1.3);
  heart->gameObject().SetActive(true);
  RunUntil(1.3 + 0.075);
  EXPECT_NEAR(heart->transform().localScale().x, 1.1f, Tolerance) << "beating at once, not after the rest";
  RunUntil(1.3 + 0.225);
  EXPECT_NEAR(heart->transform().localScale().x, 0.9f, Tolerance);
}

TEST_F(TimedAnimatorsTest, ReenablingTheComponentLeavesOneBeatRunning) {
  auto* heart = Place<HeartbeatAnimator>();
  RunUntil(0.3);
  // Only the component is switched while its object stays active, unlike the test above, which
  // hides the whole object.
  heart->SetEnabled(false);
  heart->SetEnabled(true);
  // The earlier beat would be resting from 0.6 s on; only the new one beats at 0.3 + 0.375.
  RunUntil(0.3 + 0.375);
  EXPECT_NEAR(heart->transform().localScale().x, 1.1f, Tolerance);
  // The new round rests from 0.9 s to 1.9 s, which covers this check at 1.4 s and the one at 1.675
  // s.
  RunUntil(0.3 + 0.6 + 0.5);
  EXPECT_FLOAT_EQ(heart->transform().localScale().x, 1.0f);
  RunUntil(1.6 + 0.075);  // where the earlier beat's second round would peak
  EXPECT_FLOAT_EQ(heart->transform().localScale().x, 1.0f);
}

// One loop is a 1 s move, a 0.5 s tap and a 0.8 s rest, 2.3 s in all. The tap swings the scale by
// 0.2 twice, 0.25 s a swing, so its extremes fall 0.0625 s and 0.1875 s into each. At 2.8 s the
// second move is halfway, at x 0.
TEST_F(TimedAnimatorsTest, TutorialHandMovesTapsRestsAndStartsOver) {
  auto* hand = Place<TutorialHandAnimator>([](TutorialHandAnimator& h) {
    h.from = {-200.0f, -100.0f};
    h.to = {200.0f, -100.0f};  // 400 units: one second
  });
  auto* rect = hand->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(hand->MoveDuration(), 1.0f);
  // A linear move would pass x 0 at half time too, so this point a quarter in is what tells the
  // easing from a straight line, which would be at -100.
  const float eased = Easings::SineEaseInOut(0.25f);
  const struct {
    double seconds;
    float x;
    float scale;
  } cases[] = {
      {0.25, -200.0f + 400.0f * eased, 1.0f},  // eased in
      {0.5, 0.0f, 1.0f},
      {1.0, 200.0f, 1.0f},
      {1.0625, 200.0f, 0.8f},  // pressed in
      {1.1875, 200.0f, 1.2f},  // and out, twice
      {1.3125, 200.0f, 0.8f},
      {1.4375, 200.0f, 1.2f},
      {1.5, 200.0f, 1.0f},
      {2.25, 200.0f, 1.0f},  // resting
      {2.3, -200.0f, 1.0f},  // back at the start
      {2.8, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    RunUntil(c.seconds);
    EXPECT_NEAR(rect->anchoredPosition().x, c.x, Tolerance) << At(c.seconds);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -100.0f) << At(c.seconds);
    EXPECT_NEAR(rect->transform().localScale().x, c.scale, Tolerance) << At(c.seconds);
  }
}

TEST_F(TimedAnimatorsTest, TutorialHandStandingStillStillTaps) {
  auto* hand = Place<TutorialHandAnimator>([](TutorialHandAnimator& h) { h.from = h.to = {50.0f, 50.0f}; });
  // No distance would mean no time at all, so the move is held to a shortest duration.
  EXPECT_FLOAT_EQ(hand->MoveDuration(), 0.02f);
  // The shortest move ends on the second frame; the tap starts there.
  const double tapStart = 2 * screenstest::FrameTime;
  RunUntil(tapStart + 0.0625);
  EXPECT_NEAR(hand->transform().localScale().x, 0.8f, Tolerance);
  RunUntil(tapStart + 0.5);
  float deepest = 1.0f;
  // The pause runs from 0.525 s to 1.325 s, and its frames are checked one by one so that a stray
  // tap cannot slip between samples.
  for (; engine::Time::timeAsDouble() < tapStart + 0.5 + 0.8; engine::Engine::RunFrame()) {
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.0f) << "pausing at " << engine::Time::time() << " s";
  }
  // The next tap starts near 1.35 s and is deepest near 1.4125 s, inside this window of about
  // 1.375 s to 1.525 s. Taking the minimum lets the pause end a frame later without failing the
  // test.
  for (RunFor(0.05); engine::Time::timeAsDouble() < tapStart + 0.5 + 0.8 + 0.2; engine::Engine::RunFrame()) {
    deepest = std::min(deepest, hand->transform().localScale().x);
  }
  EXPECT_NEAR(deepest, 0.8f, Tolerance) << "the next tap after the pause";
}

TEST_F(TimedAnimatorsTest, TutorialHandMovesTheHandItIsGiven) {
  engine::GameObject* handObject = engine::GameObject::Create("hand", &canvas->transform());
  auto* handRect = handObject->AddComponent<engine::RectTransform>();
  auto* animator = Place<TutorialHandAnimator>([&](TutorialHandAnimator& h) {
    h.rectTransform = handRect;
    h.to = {0.0f, 400.0f};
  });
  RunUntil(1.0625);
  EXPECT_NEAR(handRect->anchoredPosition().y, 400.0f, Tolerance);
  EXPECT_NEAR(handObject->transform().localScale().x, 0.8f, Tolerance);
  // The tap belongs to the hand it was given, so the animator's own object must keep its scale.
  EXPECT_FLOAT_EQ(animator->transform().localScale().x, 1.0f);
}

// The wobble towards 0.85 over 0.6 s, damped by 1 - SineEaseOut(p).
float Wobble(float p) { return 1.0f - 0.15f * std::sin(4.0f * Pi * p) * (1.0f - std::sin(p * Pi / 2.0f)); }

TEST_F(TimedAnimatorsTest, ScaleAnimatorWobblesSmallerEachSwingAndSettles) {
  auto* stamp = Place<UIScaleAnimator>();
  EXPECT_EQ(UIScaleAnimator::Instance, stamp);
  RunUntil(0.5);
  EXPECT_FLOAT_EQ(stamp->transform().localScale().x, 1.0f) << "still until asked";

  UIScaleAnimator::Instance->Animate();
  const struct {
    // Counted from the Animate call at 0.5 s. Divided by the 0.6 s length they give the argument
    // of Wobble: 0.075 / 0.6 = 0.125.
    double seconds;
    float scale;
  } cases[] = {
      {0.075, Wobble(0.125f)},  // in to about 0.88
      {0.225, Wobble(0.375f)},  // out to about 1.07
      {0.375, Wobble(0.625f)}, {0.525, Wobble(0.875f)}, {0.6, 1.0f}, {1.0, 1.0f},
  };
  // Checks on the formula itself, so the table cannot pass with a flat curve. At 0.125 the sine is
  // 1 and the damping 0.805, giving 1 - 0.15 * 0.805 = 0.879; at 0.375 the sine is -1 and the
  // damping 0.444, giving 1.067.
  EXPECT_LT(Wobble(0.125f), 0.9f);
  EXPECT_GT(Wobble(0.375f), 1.05f);
  for (const auto& c : cases) {
    RunUntil(0.5 + c.seconds);
    EXPECT_NEAR(stamp->transform().localScale().x, c.scale, Tolerance) << At(c.seconds);
  }
}

// The second wobble starts at 0.3 s, so at 0.675 s it is 0.375 / 0.6 = 0.625 through, at about
// 0.975. The end of the first at 0.6 s must neither stop it nor hold the scale at 1.
TEST_F(TimedAnimatorsTest, OverlappingWobblesEndAtRestWithTheLater) {
  auto* stamp = Place<UIScaleAnimator>();
  stamp->Animate();
  RunUntil(0.3);
  stamp->Animate();
  RunUntil(0.6 + 0.075);  // the first is over, the second goes on
  EXPECT_NEAR(stamp->transform().localScale().x, Wobble(0.625f), Tolerance);
  RunUntil(0.9);
  EXPECT_FLOAT_EQ(stamp->transform().localScale().x, 1.0f);
}

TEST_F(TimedAnimatorsTest, ScaleAnimatorInstanceIsClearedWithItsObject) {
  auto* stamp = Place<UIScaleAnimator>();
  engine::Object::Destroy(&stamp->gameObject());
  engine::Engine::RunFrame();
  // Instance is static and outlives the object, so without the clearing it would point at a
  // destroyed component.
  EXPECT_EQ(UIScaleAnimator::Instance, nullptr);
}

class VerticalFadeOutTest : public TimedAnimatorsTest {
 protected:
  void SetUp() override {
    TimedAnimatorsTest::SetUp();
    label = Place<VerticalFadeOutAnimator>([](VerticalFadeOutAnimator& v) {
      v.gameObject().AddComponent<engine::CanvasGroup>();
      // Added disabled, so that finding it shown at 0 s proves the animator switched it on.
      v.gameObject().AddComponent<engine::Text>()->SetEnabled(false);
    });
    rect = label->GetComponent<engine::RectTransform>();
    group = label->GetComponent<engine::CanvasGroup>();
    text = label->GetComponent<engine::Text>();
  }

  // Reads the label as it stands; the seconds go only into the messages and run no frames.
  void ExpectShown(double seconds, float scale, float y, float alpha, bool textShown) {
    const std::string when = At(seconds);
    EXPECT_NEAR(label->transform().localScale().x, scale, Tolerance) << when;
    EXPECT_NEAR(rect->anchoredPosition().x, 0.0f, Tolerance) << when;
    EXPECT_NEAR(rect->anchoredPosition().y, y, Tolerance) << when;
    EXPECT_NEAR(group->alpha(), alpha, Tolerance) << when;
    EXPECT_EQ(text->enabled(), textShown) << when;
  }

  VerticalFadeOutAnimator* label = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* text = nullptr;
};

// Three tracks share the clock: the scale pops elastically over 1 s, the height rises evenly from
// -250 to -25 over 1.2 s, and the alpha falls over the last 0.4 s, so it is 0.5 at 1.0 s. The
// first case runs no frame, so it checks what the enable alone sets.
TEST_F(VerticalFadeOutTest, PopsRisesAndFadesOutInOnePointTwoSeconds) {
  const struct {
    double seconds;
    float scale, y, alpha;
    bool textShown;
  } cases[] = {
      {0.0, 0.0f, -250.0f, 1.0f, true},
      {0.3, Easings::ElasticEaseOut(0.3f), -250.0f + 225.0f * 0.25f, 1.0f, true},
      {0.6, Easings::ElasticEaseOut(0.6f), -137.5f, 1.0f, true},
      {0.8, Easings::ElasticEaseOut(0.8f), -250.0f + 225.0f * (0.8f / 1.2f), 1.0f, true},
      {1.0, 1.0f, -250.0f + 225.0f * (1.0f / 1.2f), 0.5f, true},
      {1.2, 1.0f, -25.0f, 0.0f, false},
      {2.0, 1.0f, -25.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    RunUntil(c.seconds);
    ExpectShown(c.seconds, c.scale, c.y, c.alpha, c.textShown);
  }
}

TEST_F(VerticalFadeOutTest, StartsOverWhenShownAgain) {
  RunUntil(1.1);
  label->gameObject().SetActive(false);
  label->gameObject().SetActive(true);
  // Hidden with 0.1 s left to go and checked before a frame runs, so the enable itself must put
  // back the scale, height, alpha and text.
  ExpectShown(0.0, 0.0f, -250.0f, 1.0f, true);
  RunUntil(1.1 + 1.2 + screenstest::FrameTime);  // the clock's rounding may take one frame more
  ExpectShown(1.2, 1.0f, -25.0f, 0.0f, false);
}

}  // namespace
