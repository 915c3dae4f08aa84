/*
 * Tests how the haptics setting, its saved key and the package's own switch move together or
 * apart. A toggle changes all three and raises the update event, while setting the value directly
 * saves it and blocks feedback but leaves the switch and the listeners alone. The fixture resets
 * the package before and after each test and collects the event's values in raised_.
 */
#include "game/core/feedback/HapticsController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/services/ServicesFixture.h"

namespace {

using Main::Haptics::HapticsController;
using platform::haptics::Haptics;
using platform::haptics::HapticTypes;

class HapticsControllerTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Haptics::Reset();
    // The event is static, so the listener is keyed by this fixture and must be removed in
    // TearDown, or it would write into a destroyed raised_.
    HapticsController::HapticsStateUpdated.Add(this, [this](bool on) { raised_.push_back(on); });
  }
  void TearDown() override {
    HapticsController::HapticsStateUpdated.Remove(this);
    Haptics::Reset();
    DataDirTest::TearDown();
  }

  // What a later run would read: the store as saved in the data directory, not the loaded copy.
  static int SavedKey() {
    engine::Application::SetDataDirectory(engine::Application::persistentDataPath());
    // -1 stands for a key that was not saved, distinct from a stored 0 or 1.
    return engine::PlayerPrefs::GetInt(HapticsController::PrefsKey, -1);
  }

  std::vector<bool> raised_;
};

TEST_F(HapticsControllerTest, TogglingFlipsTheStoredSettingTheSwitchAndTellsListeners) {
  EXPECT_TRUE(HapticsController::HapticsEnabled());
  // No key exists yet, so the enabled state above is the default rather than a saved value.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(HapticsController::PrefsKey));

  HapticsController::ToggleHaptics();
  EXPECT_EQ(SavedKey(), 0);
  EXPECT_FALSE(HapticsController::HapticsEnabled());
  EXPECT_FALSE(Haptics::HapticsActive());

  HapticsController::ToggleHaptics();
  EXPECT_EQ(SavedKey(), 1);
  EXPECT_TRUE(HapticsController::HapticsEnabled());
  EXPECT_TRUE(Haptics::HapticsActive());

  EXPECT_EQ(raised_, (std::vector<bool>{false, true}));
}

// A stored off works without the package's switch: it stays at its default until a toggle.
TEST_F(HapticsControllerTest, AStoredOffSilencesEveryFeedbackWhileThePackageSwitchStaysOn) {
  HapticsController::PlayHaptic(HapticTypes::SoftImpact, "first");
  HapticsController::SetHapticsEnabled(false);
  EXPECT_EQ(SavedKey(), 0);
  HapticsController::PlayHaptic(HapticTypes::MediumImpact, "second");
  HapticsController::PlayTransientHaptic(0.5f, 0.5f, "third");
  EXPECT_TRUE(Haptics::HapticsActive());

  ASSERT_EQ(Haptics::Recorded().size(), 1u);
  EXPECT_EQ(Haptics::Recorded()[0].type, "SoftImpact");
  EXPECT_EQ(Haptics::Recorded()[0].hook, "first");
  EXPECT_TRUE(raised_.empty());
}

}  // namespace
