// The clock the game's time stamps read, as a run installs it from the command line.

#include <gtest/gtest.h>

#include <cmath>

#include "app/RunSetup.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using engine::DateTime;

class ClockTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The installed clock is static state that would outlast the test, so it is taken out before
    // the base class tears down.
    DateTime::SetNowProvider({});
    EngineTest::TearDown();
  }
  static double AheadOfTheSystemClock() { return (DateTime::UtcNow() - DateTime::SystemUtcNow()).TotalSeconds(); }
};

TEST_F(ClockTest, HeadlessTheOffsetClockMovesWithGameTimeOnly) {
  app::AppOptions options;
  options.headless = true;
  options.clockOffset = 7200.0;
  app::InstallClock(options);
  // The two clocks are read one after the other and real time passes in between, hence the
  // tolerance of 5 seconds.
  EXPECT_NEAR(AheadOfTheSystemClock(), 7200.0, 5.0);
  const DateTime before = DateTime::UtcNow();
  engine::Engine::RunFrames(90);
  // Exact equality holds because real time plays no part: 90 frames are 3 seconds of game time, 30
  // frames to the second.
  EXPECT_EQ((DateTime::UtcNow() - before).TotalSeconds(), 3.0);
  EXPECT_EQ(DateTime::UtcNow().Kind(), engine::DateTimeKind::Utc);
}

TEST_F(ClockTest, InTheWindowTheSystemClockIsShiftedOnlyWhenAnOffsetIsGiven) {
  for (double offset : {-86400.0, 0.0, 90.0}) {
    app::AppOptions options;
    options.clockOffset = offset;
    app::InstallClock(options);
    EXPECT_NEAR(AheadOfTheSystemClock(), offset, 5.0) << offset;
  }
}

}  // namespace
