// The coin multiplier meter on the level screen, through the frame loop: the arrow's swing and the
// segment and amounts under it over time, the pass button's delay and fade (also after a select), and
// the multiplier button that stays dimmed and deaf while no video is ready.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/RVMeter.h"
#include "game/services/AdsHandler.h"
#include "game/services/MAXHandler.h"
#include "platform/ads/MediationSdk.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace {

using Main::CoreModule::AdsHandler;
using Main::UIModule::ClickableElement;
using Main::UIModule::RVMeter;
using Main::UIModule::RVMeterState;
using platform::ads::AdsMode;
using platform::ads::MediationSdk;

using screenstest::RunUntil;
using screenstest::Tap;

// The length of one engine frame at the 30 per second that RunFor also counts with. Tolerances of
// 1.5 frames, 0.05 s, allow for a change being seen on a frame boundary and not at its exact
// moment.
constexpr double Frame = 1.0 / 30.0;

// Holds the level screen with its meter found but not yet shown. A test calls Boot first, then
// ShowMeter, and measures every later moment against shownAt.
class RVMeterTest : public screenstest::LevelScreenTest {
 protected:
  // The click event is static and shared by all clickable elements, so the handler is keyed by
  // this fixture. The screen size is set after the base set-up and before any test builds its
  // canvas.
  void SetUp() override {
    LevelScreenTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  // The handler captures this fixture, so it has to go before the fixture dies; otherwise a click
  // in a later test would call into a destroyed object.
  void TearDown() override {
    ClickableElement::OnClick.Remove(this);
    LevelScreenTest::TearDown();
  }

  /// The boot services (the first video ready after loadDelay seconds) and the level screen, with the
  /// run having earned runMoney.
  void Boot(int32_t runMoney, AdsMode ads = AdsMode::Complete, double loadDelay = 0.0) {
    // The ad mode and the scripted loads have to be in place before the boot services start,
    // because booting already asks for videos.
    Configure(With(ads));
    // Boot asks for a video more than once; every one of those loads takes the delay.
    if (loadDelay > 0.0)
      for (int i = 0; i < 4; ++i) MediationSdk::Script().loads.push_back({.filled = true, .delay = loadDelay});
    Main::Services::CreateBootServices();
    engine::Engine::RunFrames(3);
    BuildLevel();
    // The run's money is set before the meter shows, as the meter's base text and the multiplied
    // amount are both worked out from it.
    tracker->SetMoneyEarnedFromCoins(runMoney);
    meter = Panel<RVMeter>();
    // The ASSERT macros return from the function they stand in, so Boot has to return void.
    ASSERT_NE(meter, nullptr);
  }

  // Stamps the engine clock in the same frame as Show, with no frame run in between, so elapsed
  // times in the tests start exactly where the swing starts.
  void ShowMeter() {
    meter->Show();
    shownAt = engine::Time::timeAsDouble();
  }
  // Rounds to the nearest whole frame, because a clock difference such as 0.49999 s gives 14.9997
  // frames and cutting it off would lose one. Zero seconds runs no frame.
  static void RunFor(double seconds) { engine::Engine::RunFrames(static_cast<int>(std::lround(seconds * 30.0))); }
  // A null object counts as hidden, so a test can ask about a part before it is built. An active
  // object under an inactive parent is hidden too.
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  // Reached through the canvas group that dims it, so it can be used once the meter has been
  // shown.
  engine::GameObject& SelectButton() const { return meter->multiplierButtonCanvasGroup->gameObject(); }
  // Brings the angle into the range around zero, so a lean of -15° that reads back as 345° still
  // compares as -15.
  float ArrowAngle() const { return engine::Mathf::DeltaAngle(0.0f, meter->arrowRotator->localEulerAngles().z); }

  RVMeter* meter = nullptr;
  double shownAt = 0.0;
  // Counts presses that a clickable element answered. A press on a dimmed or already decided
  // button must leave it unchanged.
  int clicks = 0;
};

// ---- the arrow and what it points at

TEST(RVMeterRules, ArrowPositionIsATriangleWaveThatStartsUprightAndFallsFirst) {
  // The position moves by speed per second between 0 and 1, so a full swing takes 2 / speed
  // seconds. At speed 0.5 that is 4 s: 0.5 at the start, 0 after 1 s, 1 after 3 s. At 41 s ten
  // swings have passed and one second remains, which gives 0 again.
  struct Case {
    float speed, elapsed, p;
  };
  const std::vector<Case> cases = {
      {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.25f}, {0.5f, 1.0f, 0.0f},  {0.5f, 2.0f, 0.5f},
      {0.5f, 3.0f, 1.0f}, {0.5f, 4.0f, 0.5f},  {0.5f, 4.5f, 0.25f}, {0.5f, 41.0f, 0.0f},
      {1.0f, 0.5f, 0.0f}, {1.0f, 1.5f, 1.0f},  {2.0f, 0.1f, 0.3f},  {0.5f, 7.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.elapsed << " s");
    EXPECT_NEAR(RVMeter::ArrowPosition(c.speed, c.elapsed), c.p, 1e-5f);
  }
}

TEST(RVMeterRules, SegmentIndexCountsFromTheTopOfTheSwingAndKeepsBothEndsInside) {
  struct Case {
    float p;
    int n, index;
  };
  // The index is the whole part of (1 - p) * n, held to n - 1. With five segments p 0.81 gives
  // 0.95 and index 0, while 0.79 gives 1.05 and index 1. At p 0 the product is 5, past the last
  // segment, and is held at 4.
  const std::vector<Case> cases = {
      {1.0f, 5, 0},  {0.81f, 5, 0}, {0.79f, 5, 1}, {0.61f, 5, 1}, {0.5f, 5, 2},  {0.39f, 5, 3},
      {0.01f, 5, 4}, {0.0f, 5, 4},  {0.5f, 1, 0},  {0.0f, 1, 0},  {0.26f, 2, 1}, {0.74f, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " of " << c.n);
    EXPECT_EQ(RVMeter::SegmentIndex(c.p, c.n), c.index);
  }
}

TEST_F(RVMeterTest, ArrowSegmentAndMultipliedAmountFollowTheSwingOverTime) {
  Boot(100);
  EXPECT_EQ(meter->content, nullptr) << "nothing of the meter is built before it shows";
  EXPECT_EQ(meter->State(), RVMeterState::Idle);
  ShowMeter();
  // The list is symmetric, so an amount of 300 fits segment 1 as well as segment 3. That is why
  // the loop below also checks the arrow's angle, the segment's colour and its place on the
  // screen.
  ASSERT_EQ(meter->multipliers, (std::vector<int32_t>{2, 3, 5, 3, 2}));
  EXPECT_EQ(meter->State(), RVMeterState::Moving);
  EXPECT_EQ(meter->baseValueTextMesh->text(), "100");

  // The angle is (p - 0.5) * 60 and the amount is the run's 100 times the segment's multiplier. At
  // 0.5 s p is 0.25, so the arrow leans -15°, the segment is 3 and its multiplier 3 gives "300".
  struct Case {
    double elapsed;
    float p, angle;
    int segment;
    const char* amount;
  };
  // In time order: each case runs on from the one before.
  const std::vector<Case> cases = {
      {0.0, 0.5f, 0.0f, 2, "500"}, {0.5, 0.25f, -15.0f, 3, "300"}, {1.0, 0.0f, -30.0f, 4, "200"},
      {2.0, 0.5f, 0.0f, 2, "500"}, {2.5, 0.75f, 15.0f, 1, "300"},  {3.0, 1.0f, 30.0f, 0, "200"},
      {4.0, 0.5f, 0.0f, 2, "500"}, {4.5, 0.25f, -15.0f, 3, "300"},
  };
  // World positions come out of the canvas layout, so the layout is forced before they are read.
  // The pivot is read once, as the arrow turns around it without moving.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vector3 pivot = meter->arrowRotator->position();
  for (const Case& c : cases) {
    // The frames to run are worked out from the clock at each step, so rounding does not add up
    // from case to case. The first case runs none: the meter has to be right as soon as it shows.
    RunFor(shownAt + c.elapsed - engine::Time::timeAsDouble());
    SCOPED_TRACE(testing::Message() << c.elapsed << " s after showing");
    EXPECT_NEAR(meter->P(), c.p, 1e-4f);
    EXPECT_NEAR(ArrowAngle(), c.angle, 0.01f);
    EXPECT_EQ(meter->multipliedValueTextMesh->text(), c.amount);
    EXPECT_EQ(meter->multipliedValueTextMesh->color(), meter->multiplierColors[c.segment]);
    // The arrow points into the segment whose amount shows: within half a segment's span of its middle.
    engine::Canvas::ForceUpdateCanvases();
    // The depth is dropped below, so the angle is measured in the plane of the canvas.
    const engine::Vector3 toSegment = meter->multiplierImages[c.segment]->transform().position() - pivot;
    // Five segments share the 60° from -30° to 30°, 12° each, so half a segment is 6°, and 0.1° is
    // left for rounding. At the ends of the swing the arrow stands on a segment's outer edge and
    // uses up the whole 6°.
    EXPECT_LE(engine::Vector3::Angle(meter->arrowRotator->up(), engine::Vector3(toSegment.x, toSegment.y, 0.0f)),
              RVMeter::ArrowSwing / 5.0f + 0.1f);
  }
  EXPECT_EQ(meter->State(), RVMeterState::Moving);
  EXPECT_EQ(clicks, 0);
}

TEST_F(RVMeterTest, AmountAndCoinAreCentredTogetherWithAGapOfAnEighthOfTheCoin) {
  // Five digits make the text wider than the coin, which the width check below requires.
  Boot(98765);
  ShowMeter();
  // The pass row appears after its delay, so both rows can be measured only past that moment.
  RunFor(RVMeter::PassButtonDelay + 0.1);
  struct Row {
    const char* name;
    engine::Text* label;
    engine::Image* coin;
    const char* text;
  };
  for (const Row& row : {Row{"base", meter->baseValueTextMesh, meter->baseValueCoinImage, "98765"},
                         Row{"pass", meter->passTextMesh, meter->passCoinImage, "GET 98765"}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.label->text(), row.text);
    // Uses the width of the drawn text and not of its rectangle, since the rectangle may be wider
    // than the digits in it.
    const float w = row.label->textBounds().width, c = row.coin->rectTransform().rect().width;
    ASSERT_GT(w, c);
    const float textLeft = row.label->rectTransform().anchoredPosition().x - w / 2.0f;
    const float coinLeft = row.coin->rectTransform().anchoredPosition().x - c / 2.0f;
    // A coin 50 units wide would stand 6 units to the right of the text.
    EXPECT_NEAR(coinLeft - (textLeft + w), 0.12f * c, 0.01f);
    // The left edge of the text and the right edge of the coin must cancel out, as -80 and 80 do,
    // which puts the middle of the pair at zero.
    EXPECT_NEAR(textLeft + coinLeft + c, 0.0f, 0.01f) << "the pair is centred on its row";
  }
}

// ---- the pass button

class PassButtonTest : public RVMeterTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the arrow left swinging and once after a select. The pass button has to appear at
// the same time in both runs, but its press counts only in the first.
TEST_P(PassButtonTest, FadesInAfterItsDelayAndTakesThePlainAmountOnlyWhileTheArrowSwings) {
  const bool selectFirst = GetParam();
  Boot(1234);
  ShowMeter();
  EXPECT_FALSE(Shown(meter->passObject));
  if (selectFirst) {
    RunFor(1.5);  // at -15°, over the fourth segment
    Tap(SelectButton());
    ASSERT_EQ(meter->State(), RVMeterState::Selected);
  }
  // The result is the engine time at which the condition first held, or empty if it never did, so
  // it is asserted before it is read.
  const auto passAt = RunUntil([this] { return Shown(meter->passObject); });
  ASSERT_TRUE(passAt);
  // The delay counts from showing the meter, so a select 1.5 s in neither restarts nor shortens
  // it.
  EXPECT_NEAR(*passAt - shownAt, RVMeter::PassButtonDelay, 1.5 * Frame);
  EXPECT_EQ(meter->passButtonCanvasGroup->alpha(), 0.0f) << "the fade's first frame";
  EXPECT_EQ(meter->passTextMesh->text(), "GET 1234");
  const auto opaqueAt = RunUntil([this] { return meter->passButtonCanvasGroup->alpha() == 1.0f; });
  ASSERT_TRUE(opaqueAt);
  EXPECT_NEAR(*opaqueAt - *passAt, RVMeter::PassButtonFadeDuration, 1.5 * Frame);

  Tap(*meter->passObject);
  EXPECT_EQ(meter->State(), selectFirst ? RVMeterState::Selected : RVMeterState::Passed);
  // The select fell on p 0.25, segment 3, so the multiplier is 3 and 1234 becomes 3702. A pass
  // counts as a multiplier of 1.
  EXPECT_EQ(meter->MultiplierValue(), selectFirst ? 3 : 1);
  EXPECT_EQ(meter->multipliedValueTextMesh->text(), selectFirst ? "3702" : "1234");
  // A pass also takes the segment's colour off the amount and gives it the plain colour of the
  // base value.
  if (!selectFirst) {
    EXPECT_EQ(meter->multipliedValueTextMesh->color(), meter->baseValueTextMesh->color());
  }
  EXPECT_EQ(clicks, 1) << "one press answered, the other ignored";

  Tap(SelectButton());  // the choice is final
  EXPECT_EQ(meter->State(), selectFirst ? RVMeterState::Selected : RVMeterState::Passed);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(RVMeter, PassButtonTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AfterASelect" : "WhileSwinging"); });

// ---- the multiplier button and the video

TEST_F(RVMeterTest, MultiplierButtonStaysDimmedAndDeafUntilAVideoIsReadyThenStopsTheArrow) {
  // With every load held back 3 s the meter shows while no video is ready, which the next check
  // makes sure of.
  Boot(100, AdsMode::Complete, 3.0);
  ASSERT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
  ShowMeter();
  // No frame has run since Show, so the button has to be dimmed from the start and not at the
  // first poll.
  EXPECT_EQ(meter->multiplierButtonCanvasGroup->alpha(), RVMeter::DimmedAlpha);

  RunFor(0.5);
  Tap(SelectButton());
  EXPECT_EQ(meter->State(), RVMeterState::Moving) << "no video, no choice";
  EXPECT_EQ(clicks, 0);
  const float before = meter->P();
  RunFor(0.2);
  EXPECT_NE(meter->P(), before) << "the arrow swings on";

  // Readiness is polled, so the button lights at most one poll after a video is ready.
  std::optional<double> readyAt;
  const auto litAt = RunUntil([&] {
    // Readiness is noted before the alpha is looked at, so readyAt is set even when the button
    // lights in the very frame the video is first seen.
    if (!readyAt && AdsHandler::Instance->IsRewardedAdReady()) readyAt = engine::Time::timeAsDouble();
    return meter->multiplierButtonCanvasGroup->alpha() == 1.0f;
  });
  ASSERT_TRUE(litAt && readyAt);
  EXPECT_LE(*litAt - *readyAt, RVMeter::ReadyPollInterval + 1.5 * Frame);

  // Another panel's video closing takes the loaded one away for a moment: dimmed again, lit again.
  AdsHandler::RewardedAdHidden();
  // The dimming happens inside the event itself, before any frame or poll.
  EXPECT_EQ(meter->multiplierButtonCanvasGroup->alpha(), RVMeter::DimmedAlpha);
  const auto relitAt = RunUntil([&] { return meter->multiplierButtonCanvasGroup->alpha() == 1.0f; });
  ASSERT_TRUE(relitAt);
  // No frame ran between lighting and the event, so litAt is also the moment the button went dark.
  EXPECT_LE(*relitAt - *litAt, RVMeter::ReadyPollInterval + 1.5 * Frame);

  // Segment 2 covers p from 0.4 to 0.6. Stopping inside 0.45 to 0.55 leaves about 0.1 s of swing
  // for the tap to land on the same segment.
  RunUntil([this] { return meter->P() > 0.45f && meter->P() < 0.55f; });
  // Read before the tap, because the flash changes this colour once the segment is chosen.
  const engine::Color base = meter->multiplierImages[2]->color();
  Tap(SelectButton());
  ASSERT_EQ(meter->State(), RVMeterState::Selected);
  EXPECT_EQ(meter->MultiplierValue(), 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty()) << "the sequence shows the video, not the meter";

  // The arrow stops; the chosen segment flashes between its colour and halfway to white.
  const float stoppedAt = meter->P();
  // One channel is enough to follow the flash: a green of 0.4 may rise to 0.7 and no further.
  const float green = base.g, halfway = green + (1.0f - green) * 0.5f;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 12; ++i) {
    engine::Engine::RunFrame();
    const float g = meter->multiplierImages[2]->color().g;
    lowest = std::min(lowest, g), highest = std::max(highest, g);
  }
  // Compared exactly, since a stopped arrow must not move at all over the twelve frames.
  EXPECT_EQ(meter->P(), stoppedAt);
  EXPECT_GE(lowest, green - 1e-4f);
  EXPECT_LE(highest, halfway + 1e-4f);
  // The colour has to cover more than half of its allowed range within 0.4 s, so a segment that
  // keeps one colour fails.
  EXPECT_GT(highest - lowest, 0.5f * (halfway - green)) << "it flashes";
}

}  // namespace
