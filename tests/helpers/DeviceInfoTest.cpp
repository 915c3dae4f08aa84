/*
 * Checks how a screen's width divided by its height selects a device layout, including sizes right
 * on the limits and a screen with no height. The cases write to the global screen size, which the
 * fixture resets afterwards.
 */
#include "game/helpers/DeviceInfo.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/input/Screen.h"

using Main::DeviceInfo;
using Main::DeviceType;

namespace {

// The screen size is global: hand the default back after each case.
class DeviceInfoTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Screen::SetSize(1080, 1920); }
};

TEST_F(DeviceInfoTest, ClassifiesByAspectRatio) {
  struct Case {
    int width, height;
    DeviceType expected;
  };
  const Case cases[] = {
      {1080, 2038, DeviceType::IPhone_9x20},                                         // 0.5299
      {53, 100, DeviceType::IPhone_9x20},                                            // exactly 0.53
      {1125, 2436, DeviceType::IPhone_9x20}, {1080, 1920, DeviceType::IPhone_9x16},  // 0.5625
      {1668, 2732, DeviceType::IPhone_9x16},                                         // 0.6105
      {62, 100, DeviceType::IPad},                                                   // exactly 0.62
      {1536, 2048, DeviceType::IPad},                                                // 0.75
      {1920, 1080, DeviceType::IPad},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(DeviceInfo::DeviceType(), c.expected) << c.width << " x " << c.height;
  }
}

TEST_F(DeviceInfoTest, ScreenWithoutHeightFallsBackToTheReferenceLayout) {
  coretest::LogCapture log;
  // A ratio cannot be formed with a height of 0, so the case must log once and give the 9x16
  // layout.
  engine::Screen::SetSize(1080, 0);
  EXPECT_EQ(DeviceInfo::DeviceType(), DeviceType::IPhone_9x16);
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
