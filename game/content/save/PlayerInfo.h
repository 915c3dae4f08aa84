#pragma once
// The player's saved progress: levels, equipped treat and hand, coins, flags, owned and earned items.
// Every read decodes "/player.dat" and every write rewrites it whole; nothing is cached, so a file
// replaced or deleted between two accesses counts from the next one. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {

class PlayerInfo {
 public:
  /// The record as the file holds it, members in their recorded order; the defaults are a fresh
  /// installation's.
  struct PlayerData {
    static constexpr std::string_view ClassName = "Main.CoreModule.PlayerInfo+PlayerData";
    static constexpr std::string_view FileName = "/player.dat";

    int32_t LevelReached = 1;
    int32_t GoldenLevelReached = 1;
    int32_t CurrentLevelAttempts = 1;
    int32_t GlacetteID = 0;
    int32_t HandID = 0;
    int32_t Money = 0;
    bool BonusGamePaidFor = true;
    bool GoldLevelAvailable = true;
    bool RVMagnetActive = false;
    ItemInfo NextItemUnlock;
    std::optional<std::vector<ItemInfo>> ItemsReadyToUnlock = std::vector<ItemInfo>{};
    std::optional<std::vector<int32_t>> UnlockedGlacettes = std::vector<int32_t>{0};
    std::optional<std::vector<int32_t>> UnlockedHands = std::vector<int32_t>{0};

    bool operator==(const PlayerData&) const = default;

    template <class Self, class Visit>
    static void Members(Self& self, Visit& visit) {
      visit("LevelReached", self.LevelReached);
      visit("GoldenLevelReached", self.GoldenLevelReached);
      visit("CurrentLevelAttempts", self.CurrentLevelAttempts);
      visit("GlacetteID", self.GlacetteID);
      visit("HandID", self.HandID);
      visit("Money", self.Money);
      visit("BonusGamePaidFor", self.BonusGamePaidFor);
      visit("GoldLevelAvailable", self.GoldLevelAvailable);
      visit("RVMagnetActive", self.RVMagnetActive);
      visit("NextItemUnlock", self.NextItemUnlock);
      visit("ItemsReadyToUnlock", self.ItemsReadyToUnlock);
      visit("UnlockedGlacettes", self.UnlockedGlacettes);
      visit("UnlockedHands", self.UnlockedHands);
    }
  };

  /// The level counters and the attempts read at least 1 and Money at least 0: a saved value outside
  /// reads as the nearest valid one, logged, and the file is repaired.
  static int32_t LevelReached();
  static void SetLevelReached(int32_t value);
  static int32_t GoldenLevelReached();
  static void SetGoldenLevelReached(int32_t value);
  static int32_t CurrentLevelAttempts();
  static void SetCurrentLevelAttempts(int32_t value);
  static int32_t GlacetteID();
  static void SetGlacetteID(int32_t value);
  static int32_t HandID();
  static void SetHandID(int32_t value);
  static int32_t Money();
  static void SetMoney(int32_t value);
  static bool GoldLevelAvailable();
  static void SetGoldLevelAvailable(bool value);
  static bool RVMagnetActive();
  static void SetRVMagnetActive(bool value);

  /// Fresh copies: changing one changes nothing until it is passed to its setter. A list stored as
  /// null is first replaced by [0] through the setter (so ItemsModified is raised).
  static std::vector<int32_t> UnlockedGlacettes();
  static std::vector<int32_t> UnlockedHands();
  /// Raise ItemsModified once the file is written.
  static void SetUnlockedGlacettes(const std::vector<int32_t>& value);
  static void SetUnlockedHands(const std::vector<int32_t>& value);

  /// A fresh copy; a list stored as null is first replaced by an empty one (no event).
  static std::vector<ItemInfo> ItemsReadyToUnlock();
  static void SetItemsReadyToUnlock(const std::vector<ItemInfo>& value);

  /// The owned treats or hands were rewritten.
  static inline engine::Event<> ItemsModified;
};

}  // namespace Main::CoreModule
