#pragma once
// The six content catalogues: each loads every asset of its kind from its resource folder on first
// use, keyed by id or content key, and is never reloaded once it loaded whole. Lookups of a key
// without an asset answer null (logged); returned assets live until Reset.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"

namespace Main::CoreModule {

class GlacettesDataDistributor {
 public:
  static constexpr std::string_view Folder = "Glacettes";
  static const GlacetteData* GetGlacetteData(int32_t id);
  /// The treat PlayerInfo.GlacetteID equips; treat 0 (logged) when the catalogue lacks that id, so an
  /// edited save or a smaller catalogue never keeps a level from building.
  static const GlacetteData* EquippedGlacette();
  /// Treat 0: the body of every treat that is not a mold.
  static const GlacetteData* DefaultGlacette();
  static int32_t GlacettesCount();
  /// Ids in catalogue order that PlayerInfo.UnlockedGlacettes lacks; a new list per call.
  static std::vector<int32_t> GetUnlockableGlacettes();
  /// Whether PlayerInfo.ItemsReadyToUnlock holds {Glacette, id}.
  static bool IsGlacetteReadyToUnlockByRV(int32_t id);
  /// Every id, in catalogue order (path order of the folder).
  static std::vector<int32_t> IDs();
  /// Forgets the catalogue, so the next use loads it again (tests).
  static void Reset();
};

class HandsDataDistributor {
 public:
  static constexpr std::string_view Folder = "Hands";
  static const HandData* GetHandData(int32_t id);
  /// The hand PlayerInfo.HandID equips; hand 0 (logged) when the catalogue lacks that id.
  static const HandData* EquippedHand();
  static int32_t HandsCount();
  /// Ids in catalogue order that PlayerInfo.UnlockedHands lacks; a new list per call.
  static std::vector<int32_t> GetUnlockableHands();
  /// Whether PlayerInfo.ItemsReadyToUnlock holds {Hand, id}.
  static bool IsHandReadyToUnlockByRV(int32_t id);
  static std::vector<int32_t> IDs();
  static void Reset();
};

class FruitsDataDistributor {
 public:
  static constexpr std::string_view Folder = "Fruits";
  static const FruitData* GetFruitData(Fruit fruit);
  /// How many fruits loaded (tests and tools).
  static int32_t Count();
  static void Reset();
};

class OrnamentsDataDistributor {
 public:
  static constexpr std::string_view Folder = "Ornaments";
  static const OrnamentData* GetOrnamentData(Ornament ornament);
  static int32_t Count();
  static void Reset();
};

class TextureBombsDataDistributor {
 public:
  static constexpr std::string_view Folder = "TextureBombs";
  static const TextureBombData* GetTextureBombData(TextureBomb textureBomb);
  static int32_t Count();
  static void Reset();
};

class ToppingsDataDistributor {
 public:
  static constexpr std::string_view Folder = "Toppings";
  static const ToppingData* GetToppingData(Topping topping);
  static int32_t Count();
  static void Reset();
};

}  // namespace Main::CoreModule
