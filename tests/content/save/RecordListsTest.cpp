// The player record's lists: copies on read, the event on write, and lists stored as null.

#include "SaveFixture.h"
#include "game/content/save/PlayerInfo.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace Main::CoreModule;
namespace nrbf = platform::nrbf;

// Counts ItemsModified events while each test reads and writes the player record. The listener is
// keyed by this and captures it, so TearDown removes it before the fixture goes away.
class PlayerListsTest : public savetest::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    PlayerInfo::ItemsModified.Add(this, [this] { ++events; });
  }
  void TearDown() override {
    PlayerInfo::ItemsModified.Remove(this);
    SaveTest::TearDown();
  }

  // The played reference file with one member stored as null.
  void InstallWithNull(const std::string& member) {
    // Decodes the reference graph, swaps one value and encodes it again, so the other members keep
    // their played values. A failed ASSERT here leaves this helper, not the calling test.
    nrbf::DecodeResult decoded = nrbf::Decode(nrbftest::ReadReference("player-played"));
    ASSERT_TRUE(decoded.ok());
    auto& root = std::get<nrbf::ClassObject>(decoded.graph.objects[decoded.graph.root.index]);
    // Member names and values are parallel arrays sharing an index. A name that matches nothing
    // installs the file with no member nulled.
    for (std::size_t i = 0; i < root.info->members.size(); ++i)
      if (root.info->members[i].name == member) root.values[i] = nrbf::Null{};
    Write(file("player.dat"), AsText(nrbf::Encode(decoded.graph).bytes));
  }

  int events = 0;
};

struct OwnedList {
  const char* name;
  std::vector<int32_t> (*get)();
  void (*set)(const std::vector<int32_t>&);
};
// The names are also passed to InstallWithNull, so they must equal the stored member names.
const OwnedList kOwnedLists[] = {
    {"UnlockedGlacettes", &PlayerInfo::UnlockedGlacettes, &PlayerInfo::SetUnlockedGlacettes},
    {"UnlockedHands", &PlayerInfo::UnlockedHands, &PlayerInfo::SetUnlockedHands},
};

TEST_F(PlayerListsTest, AListReadIsACopyUntilItIsWrittenBack) {
  for (const OwnedList& list : kOwnedLists) {
    std::vector<int32_t> owned = list.get();
    owned.push_back(3);
    EXPECT_EQ(list.get(), std::vector<int32_t>{0}) << list.name;
    EXPECT_EQ(events, 0) << list.name;
    EXPECT_TRUE(Entries().empty()) << list.name;

    list.set(owned);
    EXPECT_EQ(events, 1) << list.name;
    EXPECT_EQ(list.get(), (std::vector<int32_t>{0, 3})) << list.name;
    // The next list expects no file and a zero count, so both are reset here.
    Clear();
    events = 0;
  }
}

TEST_F(PlayerListsTest, ItemsReadyToUnlockIsACopyAndRaisesNothing) {
  std::vector<ItemInfo> items = PlayerInfo::ItemsReadyToUnlock();
  items.push_back({ItemType::Hand, 4});
  EXPECT_TRUE(PlayerInfo::ItemsReadyToUnlock().empty());

  PlayerInfo::SetItemsReadyToUnlock(items);
  EXPECT_EQ(PlayerInfo::ItemsReadyToUnlock(), items);
  PlayerInfo::SetMoney(5);
  PlayerInfo::SetLevelReached(2);
  EXPECT_EQ(events, 0);
}

TEST_F(PlayerListsTest, OwnedListStoredAsNullIsRewrittenAsTheFirstItem) {
  for (const OwnedList& list : kOwnedLists) {
    // Each pass overwrites the whole file, so the null from the previous pass is gone.
    InstallWithNull(list.name);
    EXPECT_EQ(list.get(), std::vector<int32_t>{0}) << list.name;
    EXPECT_EQ(events, 1) << list.name;
    // Now stored: a second read finds it and raises nothing.
    EXPECT_EQ(list.get(), std::vector<int32_t>{0}) << list.name;
    EXPECT_EQ(events, 1) << list.name;
    // The repair must keep the other members as they were.
    EXPECT_EQ(PlayerInfo::Money(), 123456) << list.name;
    events = 0;
  }
  // The last pass nulled UnlockedHands, so this list has its played values again.
  EXPECT_EQ(PlayerInfo::UnlockedGlacettes(), (std::vector<int32_t>{0, 5, 7, 12}));
}

TEST_F(PlayerListsTest, ItemsReadyToUnlockStoredAsNullIsRewrittenEmpty) {
  InstallWithNull("ItemsReadyToUnlock");
  const std::string before = Read(file("player.dat"));
  EXPECT_TRUE(PlayerInfo::ItemsReadyToUnlock().empty());
  // The read itself wrote the repaired list, yet without raising an event.
  EXPECT_NE(Read(file("player.dat")), before);
  EXPECT_TRUE(PlayerInfo::ItemsReadyToUnlock().empty());
  EXPECT_EQ(events, 0);
  EXPECT_EQ(PlayerInfo::UnlockedHands(), (std::vector<int32_t>{0, 2}));
}

}  // namespace
