#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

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
  void TearDown() override {
    Haptics::Reset();
    Haptics::SetLogging(false);
    DataDirTest::TearDown();
  }
};

// The file is what a run's feedback looks like from outside: one line each, in order.
TEST_F(HapticsTest, EachFeedbackIsOneLineOfTheFileInOrderAndTheSwitchSilencesThePackage) {
  Haptics::PlayHaptic(HapticTypes::SoftImpact, "Coin");
  Haptics::PlayHaptic(HapticTypes::None, "Nothing");
  Haptics::SetHapticsActive(false);
  Haptics::PlayHaptic(HapticTypes::MediumImpact, "Muted");
  Haptics::PlayTransientHaptic(1.0f, 1.0f, "Muted");
  Haptics::SetHapticsActive(true);
  Haptics::PlayTransientHaptic(0.25f, 0.75f, "Tap");

  EXPECT_EQ(Read(file(platform::haptics::HapticsFileName)),
            "{\"time\":0.0,\"type\":\"SoftImpact\",\"hook\":\"Coin\"}\n"
            "{\"time\":0.0,\"type\":\"Transient\",\"hook\":\"Tap\",\"intensity\":0.25,\"sharpness\":0.75}\n");
  ASSERT_EQ(Haptics::Recorded().size(), 2u);
  EXPECT_FALSE(Logged(engine::Log::Level::Info));
}

TEST_F(HapticsTest, LoggingWritesOneLinePerFeedback) {
  Haptics::SetLogging(true);
  Haptics::PlayHaptic(HapticTypes::Selection, "Money");
  EXPECT_TRUE(Logged(engine::Log::Level::Info, {"Haptic", "Selection", "Money"}));
}

}  // namespace
