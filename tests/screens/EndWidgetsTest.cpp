// The end screen's widgets after a win: the level banner and its stamp with their timings, the tap
// hint that fades in, and the next button and colour-cycling label that nothing shows yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/player/Player.h"
#include "game/helpers/Easings.h"
#include "game/screens/FrameAnimators.h"
#include "game/screens/LevelCleared.h"
#include "game/screens/Next.h"
#include "game/screens/Perfect.h"
#include "game/screens/TapToContinue.h"
#include "game/screens/TimedAnimators.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace {

using namespace screenstest;

using Main::UIModule::LevelCleared;
using Main::UIModule::Next;
using Main::UIModule::Perfect;
using Main::UIModule::TapToContinue;

// Checks the end screen's widgets by stepping frames and reading their scale, alpha, text and
// colour at known times. The banner and the tap hint react to a win and are timed from it, while
// the next button and the colour label are switched on by the test. Each test builds its own level
// first, since the widgets are looked up in it. Expected animation values are computed from the
// frame length of 1/30 s, so the checks depend on the exact number of frames run.
constexpr double Frame = 1.0 / 30.0;

class EndWidgetsTest : public LevelScreenTest {
 protected:
  /// Wins the level as the runner's last delivery does, and gives the game time of the win.
  double Win() {
    // The level is put into play first, so the player's finish arrives in a running game and the
    // controller turns it into a win.
    controller->SetState(GameState::Game);
    Main::CoreModule::Player::StateUpdated(Main::CoreModule::PlayerState::Finished);
    EXPECT_EQ(controller->State(), GameState::Win);
    return engine::Time::timeAsDouble();
  }
};

TEST_F(EndWidgetsTest, TheBannerNamesTheLevelPlayedAndKeepsItAfterTheWin) {
  struct Case {
    LevelType type;
    int32_t levelReached;
    const char* title;
  } cases[] = {{LevelType::LevelStandard, 7, "LEVEL 7"}, {LevelType::LevelVIP, 7, "VIP LEVEL"}};
  for (const Case& c : cases) {
    BuildLevel(0, c.levelReached, c.type);
    LevelCleared* banner = LevelCleared::Instance;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->textMesh->text(), c.title);
    Win();
    // 1.5 s, which is past the appearance of both the banner and the stamp.
    Frames(45);
    EXPECT_EQ(banner->textMesh->text(), c.title);
    if (c.type == LevelType::LevelStandard) {
      // The saved counter now says 8 while the banner still says 7, so the title must not be read
      // from the counter after the win.
      EXPECT_EQ(PlayerInfo::LevelReached(), c.levelReached + 1) << "the win moved the counter on";
    }
    // The frame lets the old level go before the next is built; the null check proves the next
    // case cannot read the previous banner.
    ClearLevel();
    Frames(1);
    EXPECT_EQ(LevelCleared::Instance, nullptr);
  }
}

TEST_F(EndWidgetsTest, TheBannerSpringsUpASecondAfterTheWinAndTheStampLandsAQuarterSecondLater) {
  BuildLevel(0, 3);
  LevelCleared* cleared = LevelCleared::Instance;
  ASSERT_NE(cleared, nullptr);
  engine::GameObject* banner = cleared->content;
  engine::Transform* stamp = cleared->stamp;
  ASSERT_NE(Main::UIModule::UIScaleAnimator::Instance, nullptr);
  // The landing punch moves this animator's transform and not the stamp's own, so it is watched
  // separately.
  const engine::Transform& punched = Main::UIModule::UIScaleAnimator::Instance->transform();
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_FLOAT_EQ(cleared->canvasGroup->alpha(), 0.0f);

  const double won = Win();
  const std::optional<double> shown = RunUntil([&] { return banner->activeInHierarchy(); });
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown - won, LevelCleared::BannerDelay, Frame + 1e-6);
  EXPECT_FLOAT_EQ(cleared->canvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(stamp->gameObject().activeSelf()) << "the stamp waits for its own time";
  // Copied on the very frame the banner appears, before the spring has moved it.
  const engine::Vector3 start = banner->transform().localScale();
  EXPECT_FLOAT_EQ(start.x, 0.5f) << "it grows from half size";
  EXPECT_FLOAT_EQ(start.y, 0.5f);
  EXPECT_FLOAT_EQ(start.z, 1.0f) << "depth stays 1";

  const std::optional<double> stamped = RunUntil([&] { return stamp->gameObject().activeSelf(); });
  ASSERT_TRUE(stamped);
  EXPECT_NEAR(*stamped - won, LevelCleared::StampDelay, Frame + 1e-6);
  // The stamp may already have fallen a little when it is first seen, so the bound is 2 and not 3.
  EXPECT_GT(stamp->localScale().x, 2.0f) << "it comes down from three times its size";
  EXPECT_FLOAT_EQ(punched.localScale().x, 1.0f);
  // Six frames are 0.2 s: the fall is over and the punch is still under way.
  Frames(6);  // past its 0.1 s and into the punch
  EXPECT_FLOAT_EQ(stamp->localScale().x, 1.0f);
  EXPECT_NE(punched.localScale().x, 1.0f) << "its landing punches the scale animator";

  // One more second, enough for the spring and the punch to settle at exactly 1.
  Frames(30);
  EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(punched.localScale().x, 1.0f);
}

TEST_F(EndWidgetsTest, ShowDoesWhatAWinDoes) {
  BuildLevel(0, 3);
  LevelCleared::Instance->Show();
  // One second is 30 frames, and one more covers the frame on which the delay runs out. The state
  // stays PreGame, so showing the banner does not itself win the level.
  Frames(31);
  EXPECT_TRUE(LevelCleared::Instance->content->activeInHierarchy());
  EXPECT_EQ(controller->State(), GameState::PreGame);
}

TEST_F(EndWidgetsTest, TapToContinueFadesInTwoAndAHalfSecondsAfterTheWin) {
  BuildLevel();
  TapToContinue* hint = Panel<TapToContinue>();
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->canvasGroup, nullptr);
  ASSERT_NE(hint->scaleAnimator, nullptr);
  EXPECT_FALSE(hint->textMesh->enabled());
  EXPECT_FALSE(hint->scaleAnimator->enabled());
  EXPECT_EQ(hint->textMesh->text(), "TAP TO CONTINUE");

  const double won = Win();
  const std::optional<double> shown = RunUntil([&] { return hint->textMesh->enabled(); });
  ASSERT_TRUE(shown);
  // The text being enabled marks the start of the fade, so alpha is still near 0 on this frame.
  EXPECT_NEAR(*shown - won, TapToContinue::Delay, Frame + 1e-6);
  EXPECT_TRUE(hint->scaleAnimator->enabled());
  EXPECT_LT(hint->canvasGroup->alpha(), 0.05f);
  Frames(4);
  // The fade is linear: four frames are 0.133 s, and alpha is that time divided by FadeDuration.
  // By eight frames, 0.267 s, it has reached 1 and stays there.
  EXPECT_NEAR(hint->canvasGroup->alpha(), 4.0 * Frame / TapToContinue::FadeDuration, 1e-4);
  Frames(4);
  EXPECT_FLOAT_EQ(hint->canvasGroup->alpha(), 1.0f);
}

TEST_F(EndWidgetsTest, NextSpringsUpFrom70PercentWithAnOvershootAndGoesToAStandardLevel) {
  // Must exist before GoNext, which starts the fade through it.
  Main::CoreModule::TransitionsHandler::Create();
  BuildLevel();
  Next* next = Panel<Next>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->content->activeSelf()) << "built hidden";

  next->Show();
  EXPECT_TRUE(next->content->activeSelf());
  const engine::Transform& t = next->content->transform();
  EXPECT_FLOAT_EQ(t.localScale().x, 0.7f);
  float peak = 0.0f;
  // Covers the frames strictly inside the animation. The 1e-6 keeps a frame that falls on the end,
  // give or take rounding, out of the loop; that frame is checked for exactly 1 below.
  for (int k = 1; k * Frame < Next::ShowDuration - 1e-6; ++k) {
    Frames(1);
    const float u = static_cast<float>(k * Frame / Next::ShowDuration);
    // The easing runs from 0 to 1, taking the scale from 0.7 to 1. Where it passes 1, say at 1.1,
    // the scale is 0.7 + 0.33 = 1.03, which is the overshoot that peak records.
    EXPECT_NEAR(t.localScale().x, 0.7f + 0.3f * Main::Easings::BackEaseOut(u), 1e-4f) << "frame " << k;
    peak = std::max(peak, t.localScale().x);
  }
  EXPECT_GT(peak, 1.0f) << "it overshoots";
  Frames(1);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);

  next->GoNext();
  Frames(1);
  EXPECT_TRUE(Main::CoreModule::TransitionsHandler::Instance->IsShowing());
}

TEST_F(EndWidgetsTest, PerfectCyclesTheUnderlayThroughEveryHueFiveTimesASecond) {
  BuildLevel();
  Perfect* perfect = Panel<Perfect>();
  ASSERT_NE(perfect, nullptr);
  EXPECT_FALSE(perfect->gameObject().activeSelf()) << "built hidden";
  perfect->gameObject().SetActive(true);
  // At five turns a second each frame moves the hue by a sixth, so six frames go round once.
  for (int k = 0; k < 6; ++k) {
    Frames(1);
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(perfect->textMesh->fontMaterial().GetColor("_UnderlayColor"), h, s, v);
    // The hue is the fractional part of the turns: at 0.7 s there are 3.5 turns, so it should be
    // 0.5.
    const double turns = 5.0 * engine::Time::timeAsDouble();
    const double off = std::fabs(h - (turns - std::floor(turns)));
    // Hue wraps at 1, so the shorter way round is compared: 0.9995 against 0.0005 differs by 0.999
    // directly but only by 0.001 across the wrap.
    EXPECT_LT(std::min(off, 1.0 - off), 2e-3) << "frame " << k;
    EXPECT_NEAR(s, 1.0f, 1e-4f);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
  }
}

}  // namespace
