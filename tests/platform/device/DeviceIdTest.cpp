// The installation's device id: made once, kept in the data directory, replaced when damaged.

#include <gtest/gtest.h>

#include "engine/services/ServicesFixture.h"
#include "platform/device/DeviceId.h"

namespace {

using platform::device::DeviceIdFileName;
using platform::device::DeviceUniqueIdentifier;

class DeviceIdTest : public servicestest::DataDirTest {};

TEST_F(DeviceIdTest, MadeOnceAndKeptAcrossRuns) {
  std::string id = DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Read(file(DeviceIdFileName)), id + "\n");
  EXPECT_EQ(DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceIdTest, AnotherInstallationGetsAnotherId) {
  std::string first = DeviceUniqueIdentifier();
  std::filesystem::remove(file(DeviceIdFileName));
  engine::Application::SetDataDirectory((dir() / "other").string());
  std::filesystem::create_directories(dir() / "other");
  std::string second = DeviceUniqueIdentifier();
  EXPECT_NE(first, second);
  engine::Application::SetDataDirectory(dir().string());
}

TEST_F(DeviceIdTest, AStoredIdIsReadBackAndADamagedOneReplaced) {
  const std::string stored = "0123456789abcdef0123456789abcdef";
  Write(file(DeviceIdFileName), stored + "\n");
  EXPECT_EQ(DeviceUniqueIdentifier(), stored);

  engine::Application::SetDataDirectory((dir() / "damaged").string());
  std::filesystem::create_directories(dir() / "damaged");
  Write(dir() / "damaged" / DeviceIdFileName, "not an id");
  std::string id = DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Read(dir() / "damaged" / DeviceIdFileName), id + "\n");
  EXPECT_TRUE(Logged(engine::Log::Level::Warning));
  engine::Application::SetDataDirectory(dir().string());
}

}  // namespace
