// Record files that are damaged, half written or cannot be written: the game keeps running on the
// defaults, keeps the bad file aside and starts a clean one on the next write.

#include <functional>
#include <random>

#include "SaveFixture.h"
#include "game/content/save/BinarySerializer.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace Main::CoreModule;
namespace nrbf = platform::nrbf;
using engine::Log::Level;

class RecordFileTest : public savetest::SaveTest {};

// The played player file, changed through its graph.
std::string EditedPlayerFile(const std::function<void(nrbf::Graph&, nrbf::ClassObject&)>& edit) {
  nrbf::DecodeResult decoded = nrbf::Decode(nrbftest::ReadReference("player-played"));
  auto& root = std::get<nrbf::ClassObject>(decoded.graph.objects[decoded.graph.root.index]);
  edit(decoded.graph, root);
  const std::vector<uint8_t> bytes = nrbf::Encode(decoded.graph).bytes;
  return {bytes.begin(), bytes.end()};
}

std::size_t MemberIndex(const nrbf::ClassObject& object, const std::string& name) {
  for (std::size_t i = 0; i < object.info->members.size(); ++i)
    if (object.info->members[i].name == name) return i;
  return object.info->members.size();
}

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
         auto info = std::make_shared<nrbf::ClassInfo>(*root.info);
         const std::size_t money = MemberIndex(root, "Money");
         info->members[money].type = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int64);
         root.values[money] = int64_t{123456};
         root.info = info;
       })},
      {"list longer than its items", EditedPlayerFile([](nrbf::Graph& graph, nrbf::ClassObject& root) {
         const nrbf::Value& list = root.values[MemberIndex(root, "UnlockedHands")];
         std::get<nrbf::ClassObject>(graph.objects[std::get<nrbf::Ref>(list).index]).values[1] = int32_t{9};
       })},
  };
  for (const Case& c : cases) {
    Write(file("player.dat"), c.bytes);
    log_.clear();
    EXPECT_EQ(PlayerInfo::Money(), 0) << c.name;
    EXPECT_EQ(PlayerInfo::LevelReached(), 1) << c.name;
    EXPECT_TRUE(Logged(Level::Error)) << c.name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat.corrupt"}) << c.name;
    EXPECT_EQ(Read(file("player.dat.corrupt")), c.bytes) << c.name;

    PlayerInfo::SetMoney(7);
    EXPECT_EQ(PlayerInfo::Money(), 7) << c.name;
    EXPECT_EQ(PlayerInfo::UnlockedGlacettes(), std::vector<int32_t>{0}) << c.name;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"player.dat", "player.dat.corrupt"})) << c.name;
    Clear();
  }
}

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
  EXPECT_EQ(PlayerInfo::Money(), 123456);

  PlayerInfo::SetMoney(1);
  EXPECT_EQ(PlayerInfo::Money(), 1);
  EXPECT_EQ(PlayerInfo::LevelReached(), 37);
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.dat"});
}

TEST_F(RecordFileTest, AWriteThatCannotBeDoneIsLogged) {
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
    std::function<bool()> readsDefaults;
  };
  const Record records[] = {
      {"player-played", [] { return BinarySerializer<PlayerInfo::PlayerData>::Read() == PlayerInfo::PlayerData{}; }},
      {"rewards-played",
       [] { return BinarySerializer<RewardsInfo::RewardsData>::Read() == RewardsInfo::RewardsData{}; }},
      {"upgrades-played",
       [] { return BinarySerializer<UpgradesInfo::UpgradesData>::Read() == UpgradesInfo::UpgradesData{}; }},
  };
  std::mt19937 random(1);
  for (const Record& r : records) {
    const std::string original = AsText(nrbftest::ReadReference(r.reference));
    const std::string name = RecordFileOf(r.reference);
    std::vector<std::string> damaged;
    for (std::size_t length = 0; length < original.size(); length += 13) damaged.push_back(original.substr(0, length));
    for (int i = 0; i < 200; ++i) {
      std::string bytes = original;
      bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
      damaged.push_back(bytes);
    }
    for (const std::string& bytes : damaged) {
      Write(file(name), bytes);
      const bool defaults = r.readsDefaults();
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

}  // namespace
