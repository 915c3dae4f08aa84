#include "platform/analytics/Transport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/services/ServicesFixture.h"

namespace {

using platform::analytics::Transport;

class TransportTest : public servicestest::DataDirTest {
 protected:
  void TearDown() override {
    Transport::Clear();
    DataDirTest::TearDown();
  }
};

// A pipe where the event file goes must neither hold the game nor lose the events it keeps in memory.
TEST_F(TransportTest, APipeInPlaceOfTheEventFileIsRefusedWithALogLine) {
  const auto file = dir() / platform::analytics::AnalyticsFileName;
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  platform::analytics::GameEventRecord record;
  record.eventName = "LevelStart";
  Transport::LogEvent(record);
  ASSERT_EQ(Transport::Recorded().size(), 1u);
  EXPECT_EQ(Transport::Recorded()[0].eventName, "LevelStart");
  EXPECT_TRUE(Logged(engine::Log::Level::Error, {"Could not append", "analytics.jsonl"}));
}

}  // namespace
