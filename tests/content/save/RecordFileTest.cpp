// Record files that are damaged, half written, cannot be written or cannot be read: the game keeps
// running on the defaults; a damaged file is kept aside and a clean one started on the next write,
// while one that cannot be read is left alone for the whole run.

#include <sys/stat.h>

#include <functional>
#include <new>
#include <optional>
#include <random>
#include <type_traits>

#include "SaveFixture.h"
#include "game/content/save/BinarySerializer.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "platform/nrbf/Codec.h"
#include "support/Permissions.h"

namespace {

using namespace Main::CoreModule;
namespace nrbf = platform::nrbf;
using engine::Log::Level;

class RecordFileTest : public savetest::SaveTest {};

// The played player file, changed through its graph.
std::string EditedPlayerFile(const std::function<void(nrbf::Graph&, nrbf::ClassObject&)>& edit) {
  // Going through decode, edit and encode gives a well-formed stream with wrong contents, a kind
  // of damage that cutting or flipping bytes would rarely give.
  nrbf::DecodeResult decoded = nrbf::Decode(nrbftest::ReadReference("player-played"));
  // The root is taken by reference, so the edits land in the graph that is encoded below.
  auto& root = std::get<nrbf::ClassObject>(decoded.graph.objects[decoded.graph.root.index]);
  edit(decoded.graph, root);
  const std::vector<uint8_t> bytes = nrbf::Encode(decoded.graph).bytes;
  return {bytes.begin(), bytes.end()};
}

// An absent name gives the member count, which is not a valid index, so callers must name a member
// the record has.
std::size_t MemberIndex(const nrbf::ClassObject& object, const std::string& name) {
  for (std::size_t i = 0; i < object.info->members.size(); ++i)
    if (object.info->members[i].name == name) return i;
  return object.info->members.size();
}

// The read itself moves the bad file aside and gives the defaults; a new player.dat appears only
// with the next write.
TEST_F(RecordFileTest, BadFileIsSetAsideAndReadsAsTheDefaults) {
  const std::string played = AsText(nrbftest::ReadReference("player-played"));
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short", played.substr(0, 700)},
      {"empty", ""},
      {"not a stream", "saved game"},
      {"another record class", AsText(nrbftest::ReadReference("rewards-played"))},
      {"member of another type", EditedPlayerFile([](nrbf::Graph&, nrbf::ClassObject& root) {
         // The class description is held through a shared pointer, so a copy is changed and put in
         // its place. The type and the value change together, which leaves the stream readable but
         // at odds with what the record expects for Money.
         auto info = std::make_shared<nrbf::ClassInfo>(*root.info);
         const std::size_t money = MemberIndex(root, "Money");
         info->members[money].type = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int64);
         root.values[money] = int64_t{123456};
         root.info = info;
       })},
      {"list longer than its items", EditedPlayerFile([](nrbf::Graph& graph, nrbf::ClassObject& root) {
         const nrbf::Value& list = root.values[MemberIndex(root, "UnlockedHands")];
         // Raises the list's stored size to 9 while its item array stays as it was.
         std::get<nrbf::ClassObject>(graph.objects[std::get<nrbf::Ref>(list).index]).values[1] = int32_t{9};
       })},
  };
  for (const Case& c : cases) {
    Write(file("player.dat"), c.bytes);
    log_.clear();
    EXPECT_EQ(PlayerInfo::Money(), 0) << c.name;
    EXPECT_EQ(PlayerInfo::LevelReached(), 1) << c.name;
    EXPECT_TRUE(Logged(Level::Error)) << c.name;
    // Only the renamed file may be there at this point, and it must hold the original bytes
    // unchanged.
    EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat.corrupt"}) << c.name;
    EXPECT_EQ(Read(file("player.dat.corrupt")), c.bytes) << c.name;

    PlayerInfo::SetMoney(7);
    EXPECT_EQ(PlayerInfo::Money(), 7) << c.name;
    // The other members of the new file are defaults, so nothing from the damaged file leaked into
    // it.
    EXPECT_EQ(PlayerInfo::UnlockedGlacettes(), std::vector<int32_t>{0}) << c.name;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"player.dat", "player.dat.corrupt"})) << c.name;
    // Without this, the next case would find a .corrupt file already there and its own would get a
    // numbered name.
    Clear();
  }
}

// A second bad file gets the suffix .2 and does not overwrite the first, so both can still be
// examined.
TEST_F(RecordFileTest, EarlierBadFilesAreKept) {
  Write(file("upgrades.dat"), "first");
  EXPECT_EQ(UpgradesInfo::Shield(), 0);
  Write(file("upgrades.dat"), "second");
  EXPECT_EQ(UpgradesInfo::Shield(), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"upgrades.dat.corrupt", "upgrades.dat.corrupt.2"}));
  EXPECT_EQ(Read(file("upgrades.dat.corrupt")), "first");
  EXPECT_EQ(Read(file("upgrades.dat.corrupt.2")), "second");
}

TEST_F(RecordFileTest, AWriteCutShortLeavesTheRecordWhole) {
  const std::string played = Install("player-played");
  // What a write that stopped before its rename leaves behind.
  Write(file("player.dat.tmp"), played.substr(0, played.size() / 2));
  // Reading ignores the leftover temporary file and takes the whole record beside it.
  EXPECT_EQ(PlayerInfo::Money(), 123456);

  PlayerInfo::SetMoney(1);
  EXPECT_EQ(PlayerInfo::Money(), 1);
  // Setting the money rewrites the whole record, so the level from the played save must be carried
  // over.
  EXPECT_EQ(PlayerInfo::LevelReached(), 37);
  // The leftover temporary file does not block the write, and none remains afterwards.
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat"});
}

TEST_F(RecordFileTest, AWriteThatCannotBeDoneIsLogged) {
  // The folder "gone" does not exist; the write reports failure and must not create it.
  const std::string path = (dir() / "gone" / "player.dat").string();
  EXPECT_FALSE(BinarySerializer<PlayerInfo::PlayerData>::Write(path, {}));
  EXPECT_TRUE(Logged(Level::Error));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(RecordFileTest, DamagedFilesReadAsTheirValuesOrAreSetAside) {
  // Each read either keeps the file (it decoded to some value) or sets it aside whole and gives
  // the defaults.
  struct Record {
    const char* reference;
    // This performs the read, and with it any setting aside, so it has to run before the folder is
    // examined.
    std::function<bool()> readsDefaults;
  };
  const Record records[] = {
      {"player-played", [] { return BinarySerializer<PlayerInfo::PlayerData>::Read() == PlayerInfo::PlayerData{}; }},
      {"rewards-played",
       [] { return BinarySerializer<RewardsInfo::RewardsData>::Read() == RewardsInfo::RewardsData{}; }},
      {"upgrades-played",
       [] { return BinarySerializer<UpgradesInfo::UpgradesData>::Read() == UpgradesInfo::UpgradesData{}; }},
  };
  // A fixed seed damages the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1);
  for (const Record& r : records) {
    const std::string original = AsText(nrbftest::ReadReference(r.reference));
    const std::string name = RecordFileOf(r.reference);
    std::vector<std::string> damaged;
    // Cuts the file at 0, 13, 26 bytes and so on, beginning with an empty file.
    for (std::size_t length = 0; length < original.size(); length += 13) damaged.push_back(original.substr(0, length));
    for (int i = 0; i < 200; ++i) {
      std::string bytes = original;
      // The mask runs from 1 to 255 and is never 0, so the chosen byte really changes.
      bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
      damaged.push_back(bytes);
    }
    for (const std::string& bytes : damaged) {
      Write(file(name), bytes);
      const bool defaults = r.readsDefaults();
      // Some changed bytes only alter a value, so a file still in place may read as something
      // other than the original; it only has to be untouched. A file that has gone must have given
      // the defaults and lie whole under its new name.
      if (std::filesystem::exists(file(name))) {
        ASSERT_EQ(Read(file(name)), bytes) << name;
      } else {
        ASSERT_TRUE(defaults) << name;
        ASSERT_EQ(Read(file(name + ".corrupt")), bytes) << name;
      }
      Clear();
    }
  }
}

// Why the played file cannot be read.
enum class Unreadable { NoPermission, DataDirectoryClosed, Folder, Fifo };

struct UnreadableCase {
  const char* name;
  Unreadable kind;
};

class UnreadableRecordTest : public RecordFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

// The player plays this run on the defaults, told once in the log, and nothing the run writes
// replaces the real save, which is neither set aside nor touched.
TEST_P(UnreadableRecordTest, PlaysOnTheDefaultsAndLeavesTheFileAsItIs) {
  const Unreadable kind = GetParam().kind;
  // Only these two cases depend on file permissions, so the folder and FIFO cases still run where
  // permissions have no effect.
  const bool needsPermissions = kind == Unreadable::NoPermission || kind == Unreadable::DataDirectoryClosed;
  if (needsPermissions && !testsupport::PermissionsBite()) GTEST_SKIP() << testsupport::kPermissionsDoNotBite;
  const std::string played = Install("player-played");
  // Empty for the cases that lock nothing; otherwise it holds the lock while the run is played.
  std::optional<testsupport::ScopedPermissions> locked;
  switch (kind) {
    case Unreadable::NoPermission: locked.emplace(file("player.dat")); break;
    case Unreadable::DataDirectoryClosed: locked.emplace(dir()); break;
    case Unreadable::Folder:
      std::filesystem::remove(file("player.dat"));
      std::filesystem::create_directory(file("player.dat"));
      break;
    case Unreadable::Fifo:
      std::filesystem::remove(file("player.dat"));
      // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
      // open would hang the test.
      ASSERT_EQ(::mkfifo(file("player.dat").c_str(), 0600), 0);
      break;
  }
  log_.clear();

  EXPECT_EQ(PlayerInfo::LevelReached(), 1);
  EXPECT_EQ(PlayerInfo::Money(), 0);
  EXPECT_EQ(PlayerInfo::UnlockedHands(), std::vector<int32_t>{0});
  // The setters have no effect once the file could not be read: the values stay at the defaults
  // even in memory. All these reads and writes together leave a single log entry.
  PlayerInfo::SetLevelReached(2);
  PlayerInfo::SetMoney(7);
  EXPECT_EQ(PlayerInfo::LevelReached(), 1);
  EXPECT_EQ(PlayerInfo::Money(), 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].level, Level::Error);
  EXPECT_NE(log_[0].text.find(file("player.dat").string()), std::string::npos) << log_[0].text;

  // Permissions come back first, as the folder cannot be listed nor the file compared while they
  // are locked.
  if (locked) locked->Restore();
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat"});
  // symlink_status does not follow links, so the check is on the entry itself and not on something
  // it might point to.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file("player.dat"));
  switch (kind) {
    case Unreadable::Folder: EXPECT_TRUE(std::filesystem::is_directory(status)); break;
    case Unreadable::Fifo: EXPECT_TRUE(std::filesystem::is_fifo(status)); break;
    default: EXPECT_EQ(Read(file("player.dat")), played);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableRecordTest,
                         ::testing::Values(UnreadableCase{"NoPermission", Unreadable::NoPermission},
                                           UnreadableCase{"DataDirectoryClosed", Unreadable::DataDirectoryClosed},
                                           UnreadableCase{"Folder", Unreadable::Folder},
                                           UnreadableCase{"Fifo", Unreadable::Fifo}),
                         [](const auto& info) { return info.param.name; });

// Renaming needs write permission on the folder, while reading the file does not. The damage is
// therefore found but the file cannot be moved, and the record is then closed to writes as if it
// were unreadable.
TEST_F(RecordFileTest, ADamagedFileThatCannotBeMovedAsideIsLeftAlone) {
  if (!testsupport::PermissionsBite()) GTEST_SKIP() << testsupport::kPermissionsDoNotBite;
  Write(file("player.dat"), "saved game");
  {
    // Holds only to the end of this block, so the checks after it run with the folder's normal
    // permissions.
    testsupport::ScopedPermissions readOnly(dir(),
                                            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    log_.clear();
    EXPECT_EQ(PlayerInfo::Money(), 0);
    PlayerInfo::SetMoney(7);
    EXPECT_EQ(PlayerInfo::Money(), 0);
    EXPECT_EQ(log_.size(), 1u);
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat"});
  EXPECT_EQ(Read(file("player.dat")), "saved game");
}

// The player record, but decoding it runs out of memory, as a damaged file claiming a huge list might.
struct GreedyPlayerData : PlayerInfo::PlayerData {
  template <class Self, class Visit>
  static void Members(Self& self, Visit& visit) {
    // Only the visitor used for reading throws; any other goes on to the real member list, so the
    // record can still be written.
    if constexpr (std::is_same_v<Visit, detail::MemberReader>) throw std::bad_alloc();
    else PlayerInfo::PlayerData::Members(self, visit);
  }
};

// Running out of memory says nothing about the file's contents, so it is not set aside. The record
// is closed to writes instead, which keeps the defaults from replacing a good save.
TEST_F(RecordFileTest, RunningOutOfMemoryWhileDecodingIsNoDamage) {
  const std::string played = Install("player-played");
  const std::string path = file("player.dat").string();
  EXPECT_TRUE(BinarySerializer<GreedyPlayerData>::Read(path) == PlayerInfo::PlayerData{});
  EXPECT_TRUE(Logged(Level::Error));
  // This write uses the ordinary record type and is still refused, so the block belongs to the
  // path and not to the type that failed to read.
  EXPECT_FALSE(BinarySerializer<PlayerInfo::PlayerData>::Write(path, {}));
  // The file still holds the played save, yet the money reads as the default, because the path
  // stays closed for reading too.
  EXPECT_EQ(PlayerInfo::Money(), 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat"});
  EXPECT_EQ(Read(file("player.dat")), played);
}

}  // namespace
