/*
 * Plays haptic feedback and checks the three places where it can show: the lines of a file in the
 * test's data directory, the list kept in memory, and the log. Haptics is used through static
 * calls whose state outlives a test, so the fixture resets it on both sides of each one.
 */
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/services/ServicesFixture.h"

namespace {

using platform::haptics::Haptics;
using platform::haptics::HapticTypes;

class HapticsTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Haptics::Reset();
  }
  // Haptics is put back before the base class cleans up the data directory. Logging is switched
  // off explicitly, since one test turns it on.
  void TearDown() override {
    Haptics::Reset();
    Haptics::SetLogging(false);
    DataDirTest::TearDown();
  }
};

// The file is what a run's feedback looks like from outside: one line each, in order.
TEST_F(HapticsTest, EachFeedbackIsOneLineOfTheFileInOrderAndTheSwitchSilencesThePackage) {
  Haptics::PlayHaptic(HapticTypes::SoftImpact, "Coin");
  // None leaves no line and no record.
  Haptics::PlayHaptic(HapticTypes::None, "Nothing");
  Haptics::SetHapticsActive(false);
  // Feedback played while switched off is dropped, not held back: it does not appear after the
  // switch is turned on again.
  Haptics::PlayHaptic(HapticTypes::MediumImpact, "Muted");
  Haptics::PlayTransientHaptic(1.0f, 1.0f, "Muted");
  Haptics::SetHapticsActive(true);
  Haptics::PlayTransientHaptic(0.25f, 0.75f, "Tap");

  EXPECT_EQ(Read(file(platform::haptics::HapticsFileName)),
            "{\"time\":0.0,\"type\":\"SoftImpact\",\"hook\":\"Coin\"}\n"
            "{\"time\":0.0,\"type\":\"Transient\",\"hook\":\"Tap\",\"intensity\":0.25,\"sharpness\":0.75}\n");
  // Five calls were made, but None and the two muted ones do not count.
  ASSERT_EQ(Haptics::Recorded().size(), 2u);
  EXPECT_FALSE(Logged(engine::Log::Level::Info));
}

TEST_F(HapticsTest, LoggingWritesOneLinePerFeedback) {
  Haptics::SetLogging(true);
  Haptics::PlayHaptic(HapticTypes::Selection, "Money");
  EXPECT_TRUE(Logged(engine::Log::Level::Info, {"Haptic", "Selection", "Money"}));
}

// The file holds one run: the last run's lines go, but what is not a file of ours is left where it is.
TEST_F(HapticsTest, ARunStartsTheFileAfreshAndLeavesAPipeInItsPlaceAlone) {
  const auto path = file(platform::haptics::HapticsFileName);
  Write(path, "{\"time\":9.0,\"type\":\"SoftImpact\",\"hook\":\"LastRun\"}\n");
  // Lands after the old line, so StartRun has to clear both the last run's text and this run's
  // earlier feedback.
  Haptics::PlayHaptic(HapticTypes::LightImpact, "Before");
  Haptics::StartRun();
  EXPECT_TRUE(Haptics::Recorded().empty());
  Haptics::PlayHaptic(HapticTypes::MediumImpact, "Now");
  EXPECT_EQ(Read(path), "{\"time\":0.0,\"type\":\"MediumImpact\",\"hook\":\"Now\"}\n");

  // mkfifo fails if the path already exists.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  Haptics::StartRun();
  // Opening a pipe for writing normally blocks until something reads it, so a plain open would
  // hang the test here. The feedback is still recorded in memory, and the failed append is logged
  // as an error.
  Haptics::PlayHaptic(HapticTypes::SoftImpact, "Piped");
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  EXPECT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_TRUE(Logged(engine::Log::Level::Error, {"Could not append", "haptics.jsonl"}));
}

}  // namespace
