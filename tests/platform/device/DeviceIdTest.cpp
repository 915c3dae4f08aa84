// The installation's device id: made once, kept in the data directory, replaced when damaged.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "engine/services/ServicesFixture.h"
#include "platform/device/DeviceId.h"
#include "support/Permissions.h"

namespace {

using platform::device::DeviceIdFileName;
using platform::device::DeviceUniqueIdentifier;

// Asks for the device id under different states of its file and checks the answer, the file and
// the log. The data directory is a global setting, so several tests move it to a fresh folder to
// force a new lookup and point it back afterwards. A well-formed file is returned as it stands;
// damaged or unreadable ones lead to a new id and a log line. The parameterized suite puts harder
// obstacles in the file's place and asks for the same outcome.
class DeviceIdTest : public servicestest::DataDirTest {};

TEST_F(DeviceIdTest, MadeOnceAndKeptAcrossRuns) {
  std::string id = DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The file holds the 32 hex digits and a line end, 33 bytes, the form that later tests write by
  // hand.
  EXPECT_EQ(Read(file(DeviceIdFileName)), id + "\n");
  EXPECT_EQ(DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceIdTest, AnotherInstallationGetsAnotherId) {
  std::string first = DeviceUniqueIdentifier();
  // With the file gone and the directory changed, nothing is left to read the old id from. An id
  // derived from the machine itself would come out equal and fail the test.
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

  // A second directory, because the id found in the first one may be held for the rest of the run,
  // and the damaged file must be met by a fresh lookup.
  engine::Application::SetDataDirectory((dir() / "damaged").string());
  std::filesystem::create_directories(dir() / "damaged");
  Write(dir() / "damaged" / DeviceIdFileName, "not an id");
  std::string id = DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // The id handed out must be the one stored, or the next run would answer with a different one.
  EXPECT_EQ(Read(dir() / "damaged" / DeviceIdFileName), id + "\n");
  EXPECT_TRUE(Logged(engine::Log::Level::Warning));
  engine::Application::SetDataDirectory(dir().string());
}

TEST_F(DeviceIdTest, AGoodIdIsKeptWithOrWithoutItsLineEnd) {
  const std::string stored = "00112233445566778899aabbccddeeff";
  for (const std::string& text : {stored + "\n", stored}) {
    // The sizes 33 and 32 give each text a directory of its own, so the second lookup cannot be
    // answered from the first.
    const std::filesystem::path installation = dir() / std::to_string(text.size());
    std::filesystem::create_directories(installation);
    engine::Application::SetDataDirectory(installation.string());
    Write(installation / DeviceIdFileName, text);
    log_.clear();
    EXPECT_EQ(DeviceUniqueIdentifier(), stored) << text.size();
    // A missing line end does not count as damage, so no warning may appear.
    EXPECT_TRUE(log_.empty()) << text.size();
  }
  engine::Application::SetDataDirectory(dir().string());
}

// What stands where the id should be, or around it.
enum class Hostile { Fifo, Folder, Huge, UnreadableFile, UnreadableDataDirectory };

struct HostileCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Hostile kind;
};

class HostileDeviceIdTest : public DeviceIdTest, public ::testing::WithParamInterface<HostileCase> {};

// Every one is logged and gives a new well-formed id, the same for the rest of the run; none blocks
// or throws.
TEST_P(HostileDeviceIdTest, GivesANewIdAndGoesOn) {
  const Hostile kind = GetParam().kind;
  const bool needsPermissions = kind == Hostile::UnreadableFile || kind == Hostile::UnreadableDataDirectory;
  // A user such as root is not held back by permission bits; the two locked cases would then test
  // nothing, so they are skipped.
  if (needsPermissions && !testsupport::PermissionsBite()) GTEST_SKIP() << testsupport::kPermissionsDoNotBite;
  const std::filesystem::path idFile = file(DeviceIdFileName);
  // Declared outside the switch so that the lock holds until the test body ends. A local inside a
  // case would unlock the path before the id is read.
  std::optional<testsupport::ScopedPermissions> locked;
  switch (kind) {
    // Opening a pipe for plain reading waits for a writer, and none comes here, so a reader that
    // simply opened it would hang.
    case Hostile::Fifo: ASSERT_EQ(::mkfifo(idFile.c_str(), 0600), 0); break;
    case Hostile::Folder: std::filesystem::create_directory(idFile); break;
    // Begins with a good id and line end but runs to 1,048,609 bytes. Taking just the first line
    // would return that id, which the check below rules out.
    case Hostile::Huge: Write(idFile, "0123456789abcdef0123456789abcdef\n" + std::string(1 << 20, 'x')); break;
    case Hostile::UnreadableFile:
      Write(idFile, "0123456789abcdef0123456789abcdef\n");
      locked.emplace(idFile);
      break;
    case Hostile::UnreadableDataDirectory: locked.emplace(dir()); break;
  }

  const std::string id = DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_NE(id, "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(Logged(engine::Log::Level::Warning) || Logged(engine::Log::Level::Error));
  // Where the id cannot be stored, a second call can agree only if the id is kept in memory.
  EXPECT_EQ(DeviceUniqueIdentifier(), id);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileDeviceIdTest,
                         ::testing::Values(HostileCase{"Fifo", Hostile::Fifo}, HostileCase{"Folder", Hostile::Folder},
                                           HostileCase{"Huge", Hostile::Huge},
                                           HostileCase{"UnreadableFile", Hostile::UnreadableFile},
                                           HostileCase{"UnreadableDataDirectory", Hostile::UnreadableDataDirectory}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
