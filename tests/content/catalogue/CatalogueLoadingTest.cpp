// Catalogues over made-up folders: order, ownership queries, lookups that miss, and bad files.

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueFixture.h"
#include "game/content/save/PlayerInfo.h"

using namespace Main::CoreModule;

namespace {

// Starts each test on a scratch asset folder, so the catalogues hold only what the test writes. A
// catalogue loads on its first query, so a test must write its files before asking anything.
class CatalogueLoadingTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    // The base class must run first: it remembers the current asset root for TearDown to restore.
    // Switching to the scratch folder earlier would make it remember that one.
    CatalogueTest::SetUp();
    UseScratchAssets();
  }
  // Writes treats with ids 0 to count - 1. The single padding zero keeps path order equal to id
  // order up to ten treats; an eleventh would be glacette-010, which sorts before glacette-02.
  void Treats(int count) {
    for (int i = 0; i < count; ++i) Asset("Glacettes/glacette-0" + std::to_string(i), Treat(i));
  }
};

TEST_F(CatalogueLoadingTest, UnlockablesAreTheUnownedIdsInCatalogueOrder) {
  Treats(6);
  for (int i = 0; i < 4; ++i) Asset("Hands/hand-0" + std::to_string(i), Hand(i));
  PlayerInfo::SetUnlockedGlacettes({0, 3});
  // Six treats less the owned 0 and 3 leave 1, 2, 4 and 5, in catalogue order.
  EXPECT_EQ(GlacettesDataDistributor::GetUnlockableGlacettes(), (std::vector<int32_t>{1, 2, 4, 5}));
  // No owned hands were set here, so the fresh save's own default applies, and it already owns
  // hand 0.
  EXPECT_EQ(HandsDataDistributor::GetUnlockableHands(), (std::vector<int32_t>{1, 2, 3}));
  // Read afresh on every call.
  PlayerInfo::SetUnlockedGlacettes({0, 1, 2, 3, 4, 5});
  EXPECT_TRUE(GlacettesDataDistributor::GetUnlockableGlacettes().empty());
}

TEST_F(CatalogueLoadingTest, ReadyToUnlockMatchesTypeAndId) {
  // The coins entry carries id 3 on purpose: a lookup that compared ids alone would report treat 3
  // and hand 3 as ready. In the same way, treat 2 must not make hand 2 ready.
  PlayerInfo::SetItemsReadyToUnlock({{ItemType::Glacette, 2}, {ItemType::Coins, 3}});
  EXPECT_TRUE(GlacettesDataDistributor::IsGlacetteReadyToUnlockByRV(2));
  EXPECT_FALSE(GlacettesDataDistributor::IsGlacetteReadyToUnlockByRV(3));
  EXPECT_FALSE(HandsDataDistributor::IsHandReadyToUnlockByRV(2));
  EXPECT_FALSE(HandsDataDistributor::IsHandReadyToUnlockByRV(3));
  PlayerInfo::SetItemsReadyToUnlock({{ItemType::Hand, 2}});
  EXPECT_TRUE(HandsDataDistributor::IsHandReadyToUnlockByRV(2));
}

TEST_F(CatalogueLoadingTest, MissingKeysAnswerNullAndSayWhich) {
  Treats(2);
  Asset("Fruits/kiwi", FruitFile("Kiwi"));
  EXPECT_EQ(GlacettesDataDistributor::GetGlacetteData(7), nullptr);
  EXPECT_EQ(ErrorsMentioning("id 7"), 1);
  EXPECT_EQ(FruitsDataDistributor::GetFruitData(Fruit::Pineapple), nullptr);
  EXPECT_EQ(ErrorsMentioning("Pineapple"), 1);
  // 40 names no fruit, so the error has to give the number where the Pineapple one gives the name.
  EXPECT_EQ(FruitsDataDistributor::GetFruitData(static_cast<Fruit>(40)), nullptr);
  EXPECT_EQ(ErrorsMentioning("value 40"), 1);
  ASSERT_NE(FruitsDataDistributor::GetFruitData(Fruit::Kiwi), nullptr);
  // An empty or absent folder is an empty catalogue, reported.
  EXPECT_EQ(OrnamentsDataDistributor::GetOrnamentData(Ornament::Cherry), nullptr);
  EXPECT_EQ(ErrorsMentioning("\"Ornaments\": no assets"), 1);
  EXPECT_EQ(HandsDataDistributor::HandsCount(), 0);
  // The default treat is the very object that a lookup of id 0 returns, not an equal copy.
  EXPECT_EQ(GlacettesDataDistributor::DefaultGlacette(), GlacettesDataDistributor::GetGlacetteData(0));
}

// Each bad file fails for a different reason. The numeric key 4 is just out of range, as Kiwi is 3
// and is accepted.
TEST_F(CatalogueLoadingTest, ABadFileIsReportedAndSkippedTheRestLoads) {
  struct Case {
    const char* file;
    const char* json;
    const char* reason;  // part of the logged error
  } cases[] = {
      {"Fruits/a-broken", R"({"fruit": "Kiwi",)", "parse"},
      {"Fruits/b-unknown-fruit", R"({"fruit": "Banana", "fruitName": "x", "fruitMap": "fruit-kiwi"})", "unknown fruit"},
      {"Fruits/c-out-of-range", R"({"fruit": 4, "fruitName": "x", "fruitMap": "fruit-kiwi"})", "out of range"},
      {"Fruits/d-no-name", R"({"fruit": "Pineapple", "fruitMap": "fruit-kiwi"})", "missing field \"fruitName\""},
      {"Fruits/e-no-such-texture", R"({"fruit": "Pineapple", "fruitName": "x", "fruitMap": "fruit-plum"})",
       "no texture named \"fruit-plum\""},
      {"Fruits/f-not-an-object", R"([1, 2])", "JSON object"},
      {"Fruits/g-bad-key-type", R"({"fruit": 1.5, "fruitName": "x", "fruitMap": "fruit-kiwi"})", "name or a whole"},
  };
  for (const Case& c : cases) Asset(c.file, c.json);
  // The z puts the good file after all the bad ones, so finding it shows that the load went on
  // past each of them.
  Asset("Fruits/z-kiwi", FruitFile("Kiwi"));
  // This query triggers the load, so it must come before the log is searched.
  EXPECT_EQ(FruitsDataDistributor::Count(), 1);
  EXPECT_NE(FruitsDataDistributor::GetFruitData(Fruit::Kiwi), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(ErrorsMentioning(std::string(c.file) + ".json: "), 1);
    // The path and the skipped notice are specific to one file and must appear once; a reason's
    // wording may turn up in more than one line, so here at least one is enough.
    EXPECT_GE(ErrorsMentioning(c.reason), 1);
    EXPECT_EQ(ErrorsMentioning("skipped " + std::string(c.file) + "."), 1);
  }
}

TEST_F(CatalogueLoadingTest, BadArtFieldsNameTheField) {
  struct Case {
    const char* field;
    const char* value;
    const char* reason;
  } cases[] = {
      {"mesh", R"("glacette-hexagon")", "no mesh named \"glacette-hexagon\""},
      {"moldMesh", R"("flex-icecream-9")", "no mesh named"},
      {"uISprite", R"("hand-martian-icon")", "no sprite named"},
      {"displayColors", R"(["#12345"])", "is not #RRGGBB"},
      {"displayColors", R"([])", "must list colours"},
      {"glacetteFruitYPosition", R"("low")", "glacetteFruitYPosition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Starts from a treat that is otherwise valid and replaces one field, so the skip can only
    // come from that field.
    auto json = nlohmann::json::parse(Treat(0));
    json[c.field] = nlohmann::json::parse(c.value);
    Asset("Glacettes/glacette-00", json.dump());
    // Each round rewrites the same path. The resource cache, the catalogue and the log must all be
    // emptied, or a round would be answered from the load before it and matched against old
    // errors.
    engine::Resources::ClearCache();
    GlacettesDataDistributor::Reset();
    log_.clear();
    EXPECT_EQ(GlacettesDataDistributor::GlacettesCount(), 0);
    EXPECT_GE(ErrorsMentioning(c.reason), 1);
  }
}

TEST_F(CatalogueLoadingTest, IdsOutOfPathOrderAreWarnedAbout) {
  Asset("Hands/hand-00", Hand(0));
  // The second file holds id 2 where its position calls for 1. The ids still rise, so it is the
  // gap that draws the warning, and both hands load all the same.
  Asset("Hands/hand-01", Hand(2));
  EXPECT_EQ(HandsDataDistributor::HandsCount(), 2);
  EXPECT_TRUE(Logged(engine::Log::Level::Warning));
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
}

// A repeated key stops the load at the repeat. Keyed-by-content catalogues keep what came before and
// stay loaded; treats and hands stay unloaded and try again (and fail again) on their next use.
TEST_F(CatalogueLoadingTest, ARepeatedKeyStopsTheLoad) {
  // The leading digits set the load order: Kiwi, its repeat, then Pineapple, which is never
  // reached.
  Asset("Fruits/0-kiwi", FruitFile("Kiwi"));
  Asset("Fruits/1-kiwi-again", FruitFile("Kiwi"));
  Asset("Fruits/2-pineapple", FruitFile("Pineapple"));
  EXPECT_EQ(FruitsDataDistributor::Count(), 1);
  EXPECT_EQ(FruitsDataDistributor::GetFruitData(Fruit::Pineapple), nullptr);
  EXPECT_EQ(ErrorsMentioning("repeats Kiwi"), 1);
  // Another query must not add a second error line, which shows that the fruits count as loaded
  // after the stop.
  FruitsDataDistributor::Count();
  EXPECT_EQ(ErrorsMentioning("repeats Kiwi"), 1);

  Asset("Glacettes/glacette-00", Treat(0));
  Asset("Glacettes/glacette-01", Treat(1));
  Asset("Glacettes/glacette-02", Treat(1));
  EXPECT_EQ(GlacettesDataDistributor::GlacettesCount(), 2);
  EXPECT_EQ(ErrorsMentioning("repeats id 1"), 1);
  // This second use runs the load again and meets the repeat again, so the error count goes from 1
  // to 2. Treat 1 is found all the same, since it was read before the repeat.
  EXPECT_NE(GlacettesDataDistributor::GetGlacetteData(1), nullptr);
  EXPECT_EQ(ErrorsMentioning("repeats id 1"), 2);
}

TEST_F(CatalogueLoadingTest, LoadsOnceAndSharesTheAssets) {
  Treats(2);
  const GlacetteData* first = GlacettesDataDistributor::GetGlacetteData(1);
  ASSERT_NE(first, nullptr);
  Asset("Glacettes/glacette-02", Treat(2));  // too late: the catalogue is never reloaded
  EXPECT_EQ(GlacettesDataDistributor::GlacettesCount(), 2);
  // Comparing pointers shows that the same object is handed out on each call, so a caller may keep
  // the pointer while the catalogue stays loaded.
  EXPECT_EQ(GlacettesDataDistributor::GetGlacetteData(1), first);
  // Art of one name is one object, shared by every asset that names it.
  EXPECT_EQ(GlacettesDataDistributor::GetGlacetteData(0)->GlacetteMesh(), first->GlacetteMesh());
  EXPECT_NE(first->MoldMesh(), first->GlacetteMesh());
}

TEST(ContentKeysTest, NamesRoundTripAndUnknownsAreRefused) {
  EXPECT_EQ(ToString(Topping::Marshmallows), "Marshmallows");
  // 21 is one past Marshmallows; a value without a name gives an empty string and doesn't throw.
  EXPECT_EQ(ToString(static_cast<Topping>(21)), "");
  EXPECT_EQ(ParseContentKey<TextureBomb>("HorizontalLinesChocolate"), TextureBomb::HorizontalLinesChocolate);
  EXPECT_EQ(ParseContentKey<TextureBomb>("horizontallineschocolate"), std::nullopt);
  // The numbers are fixed because a file may give a key as a number, as 3 for Kiwi below.
  // Renumbering an enum would change what such a file means.
  EXPECT_EQ(static_cast<int32_t>(Ornament::PumpkinStem), 5);
  EXPECT_EQ(static_cast<int32_t>(TextureBomb::Lips), 12);
  EXPECT_EQ(static_cast<int32_t>(Topping::Marshmallows), 20);
  EXPECT_EQ(static_cast<int32_t>(FrozenYogurt::Mangoes), 2);
  EXPECT_EQ(nlohmann::json(3).get<Fruit>(), Fruit::Kiwi);
  EXPECT_THROW(nlohmann::json(-1).get<Ornament>(), std::exception);
}

TEST(ContentColorTest, HexAndArraysAndDefaults) {
  // Two hex digits make one channel, divided by 255: 80 is 128, so blue is 128/255. Six digits
  // leave alpha at 1, while the eight digits below set it as well.
  EXPECT_EQ(ReadContentColor("#FF0080"), engine::Color(1.0f, 0.0f, 128.0f / 255.0f, 1.0f));
  EXPECT_EQ(ReadContentColor("#00000000"), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(ReadContentColor(nlohmann::json::parse("[0.5, 0.25, 1]")), engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
  for (const char* bad : {R"("red")", R"("#GG0000")", R"([1, 2])", R"(7)"})
    EXPECT_THROW(ReadContentColor(nlohmann::json::parse(bad)), std::exception) << bad;

  // An object without colours still gives a usable profile of two whites.
  ColorProfile profile = nlohmann::json::object().get<ColorProfile>();
  auto colors = profile.Colors();
  EXPECT_EQ(colors, (std::vector<engine::Color>{engine::Color::white, engine::Color::white}));
  colors.push_back(engine::Color::red);
  EXPECT_EQ(profile.Colors().size(), 2u);
}

}  // namespace
