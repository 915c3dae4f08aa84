/*
 * Answers catalogue lookups through six static front classes, each backed by one DataCatalogue
 * that lives in a function-local static and loads its folder on first use. The treat and hand
 * classes also combine the catalogue with PlayerInfo, to find the equipped item, the items not yet
 * owned and those ready to unlock. Player state is read afresh on each such call, so only the
 * assets are cached here.
 */
#include "game/content/catalogue/DataDistributors.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/content/catalogue/DataCatalogue.h"
#include "game/content/save/PlayerInfo.h"

namespace Main::CoreModule {

namespace {

using detail::DataCatalogue;
using detail::MarkLoaded;

std::string DescribeId(int32_t id) { return "id " + std::to_string(id); }

// Names a key for the catalogue's log messages. A value outside the enumeration has no name and is
// shown by number, such as "value 99".
template <class Key>
std::string DescribeKey(Key key) {
  std::string_view name = ToString(key);
  return name.empty() ? "value " + std::to_string(static_cast<int32_t>(key)) : std::string(name);
}

// The id-keyed catalogues use MarkLoaded::After: a load stopped by a repeated id does not count as
// done, so the next use loads the folder again. The key lambda must stay without captures, because
// the catalogue stores it as a plain function pointer.
auto& Glacettes() {
  static DataCatalogue<int32_t, GlacetteData> c(
      std::string(GlacettesDataDistributor::Folder), MarkLoaded::After, [](const GlacetteData& d) { return d.ID(); },
      DescribeId);
  return c;
}
auto& Hands() {
  static DataCatalogue<int32_t, HandData> c(
      std::string(HandsDataDistributor::Folder), MarkLoaded::After, [](const HandData& d) { return d.ID(); },
      DescribeId);
  return c;
}
// The enum-keyed catalogues use MarkLoaded::Before: after a load stopped by a repeated key, the
// assets read up to that point stay in use and the folder is not read again until Reset.
auto& Fruits() {
  static DataCatalogue<Fruit, FruitData> c(
      std::string(FruitsDataDistributor::Folder), MarkLoaded::Before, [](const FruitData& d) { return d.Fruit(); },
      DescribeKey<Fruit>);
  return c;
}
auto& Ornaments() {
  static DataCatalogue<Ornament, OrnamentData> c(
      std::string(OrnamentsDataDistributor::Folder), MarkLoaded::Before,
      [](const OrnamentData& d) { return d.Ornament(); }, DescribeKey<Ornament>);
  return c;
}
auto& TextureBombs() {
  static DataCatalogue<TextureBomb, TextureBombData> c(
      std::string(TextureBombsDataDistributor::Folder), MarkLoaded::Before,
      [](const TextureBombData& d) { return d.TextureBomb(); }, DescribeKey<TextureBomb>);
  return c;
}
auto& Toppings() {
  static DataCatalogue<Topping, ToppingData> c(
      std::string(ToppingsDataDistributor::Folder), MarkLoaded::Before,
      [](const ToppingData& d) { return d.Topping(); }, DescribeKey<Topping>);
  return c;
}

// Keeps catalogue order and ignores owned ids the catalogue lacks: catalogue 0, 1, 2, 3 with owned
// 0, 2, 9 gives 1, 3.
std::vector<int32_t> NotOwned(const std::vector<int32_t>& catalogue, const std::vector<int32_t>& owned) {
  std::vector<int32_t> out;
  for (int32_t id : catalogue)
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) out.push_back(id);
  return out;
}

// Type and id must both match, because treats and hands are numbered separately and can share an
// id.
bool ReadyToUnlock(ItemType type, int32_t id) {
  auto items = PlayerInfo::ItemsReadyToUnlock();
  return std::any_of(items.begin(), items.end(),
                     [&](const ItemInfo& i) { return i.ItemType == type && i.Value == id; });
}

}  // namespace

const GlacetteData* GlacettesDataDistributor::GetGlacetteData(int32_t id) { return Glacettes().Find(id); }

namespace {
// Falls back to id 0, not to the first position in the catalogue. A miss is logged twice, by the
// lookup and here, and the result is still null when id 0 is missing too, so callers must allow
// for that.
template <class Data, class Get>
const Data* EquippedOrFirst(int32_t id, const char* what, Get get) {
  if (const Data* data = get(id)) return data;
  engine::Log::Error(std::string("The equipped ") + what + " " + std::to_string(id) +
                     " is not in the catalogue; using " + what + " 0.");
  return get(0);
}
}  // namespace

const GlacetteData* GlacettesDataDistributor::EquippedGlacette() {
  return EquippedOrFirst<GlacetteData>(PlayerInfo::GlacetteID(), "treat", &GlacettesDataDistributor::GetGlacetteData);
}
const GlacetteData* GlacettesDataDistributor::DefaultGlacette() { return Glacettes().Find(0); }
// Counts the assets that loaded, not the highest id plus one: ids 0, 1 and 3 give 3.
int32_t GlacettesDataDistributor::GlacettesCount() { return Glacettes().Count(); }
std::vector<int32_t> GlacettesDataDistributor::GetUnlockableGlacettes() {
  std::vector<int32_t> ids = Glacettes().Order();
  return NotOwned(ids, PlayerInfo::UnlockedGlacettes());
}
bool GlacettesDataDistributor::IsGlacetteReadyToUnlockByRV(int32_t id) { return ReadyToUnlock(ItemType::Glacette, id); }
// Returns a copy, so the caller's list stays valid after Reset.
std::vector<int32_t> GlacettesDataDistributor::IDs() { return Glacettes().Order(); }
void GlacettesDataDistributor::Reset() { Glacettes().Reset(); }

const HandData* HandsDataDistributor::GetHandData(int32_t id) { return Hands().Find(id); }

const HandData* HandsDataDistributor::EquippedHand() {
  return EquippedOrFirst<HandData>(PlayerInfo::HandID(), "hand", &HandsDataDistributor::GetHandData);
}
int32_t HandsDataDistributor::HandsCount() { return Hands().Count(); }
// Works like GetUnlockableGlacettes, against the owned hands.
std::vector<int32_t> HandsDataDistributor::GetUnlockableHands() {
  std::vector<int32_t> ids = Hands().Order();
  return NotOwned(ids, PlayerInfo::UnlockedHands());
}
bool HandsDataDistributor::IsHandReadyToUnlockByRV(int32_t id) { return ReadyToUnlock(ItemType::Hand, id); }
std::vector<int32_t> HandsDataDistributor::IDs() { return Hands().Order(); }
void HandsDataDistributor::Reset() { Hands().Reset(); }

const FruitData* FruitsDataDistributor::GetFruitData(Fruit fruit) { return Fruits().Find(fruit); }
// Loads the folder if needed and counts what was accepted, so with one of four fruit files skipped
// it gives 3 although the enumeration has 4 values.
int32_t FruitsDataDistributor::Count() { return Fruits().Count(); }
void FruitsDataDistributor::Reset() { Fruits().Reset(); }

const OrnamentData* OrnamentsDataDistributor::GetOrnamentData(Ornament ornament) { return Ornaments().Find(ornament); }
int32_t OrnamentsDataDistributor::Count() { return Ornaments().Count(); }
void OrnamentsDataDistributor::Reset() { Ornaments().Reset(); }

// A stored integer cast to a value outside the enumeration, such as 13, finds nothing: the answer
// is null and the log says "value 13".
const TextureBombData* TextureBombsDataDistributor::GetTextureBombData(TextureBomb textureBomb) {
  return TextureBombs().Find(textureBomb);
}
int32_t TextureBombsDataDistributor::Count() { return TextureBombs().Count(); }
void TextureBombsDataDistributor::Reset() { TextureBombs().Reset(); }

const ToppingData* ToppingsDataDistributor::GetToppingData(Topping topping) { return Toppings().Find(topping); }
int32_t ToppingsDataDistributor::Count() { return Toppings().Count(); }
// Drops the catalogue's hold on its assets, so pointers from earlier lookups must not be used
// afterwards.
void ToppingsDataDistributor::Reset() { Toppings().Reset(); }

}  // namespace Main::CoreModule
