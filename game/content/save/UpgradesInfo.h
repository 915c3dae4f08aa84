#pragma once
// The three upgrade levels and the offline-earnings clock, saved. Every read decodes "/upgrades.dat"
// and every write rewrites it whole; nothing is cached. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/content/save/UpgradeType.h"

namespace Main::CoreModule {

class UpgradesInfo {
 public:
  /// The record as the file holds it, members in their recorded order, with a fresh installation's
  /// defaults.
  struct UpgradesData {
    static constexpr std::string_view ClassName = "Main.CoreModule.UpgradesInfo+UpgradesData";
    static constexpr std::string_view FileName = "/upgrades.dat";

    int32_t Shield = 0;
    int32_t OfflineEarnings = 0;
    int32_t GlacetteValue = 0;
    engine::DateTime OfflineEarningsTimeStamp;
    bool OfflineEarningsEnabled = false;

    bool operator==(const UpgradesData&) const = default;

    template <class Self, class Visit>
    static void Members(Self& self, Visit& visit) {
      visit("Shield", self.Shield);
      visit("OfflineEarnings", self.OfflineEarnings);
      visit("GlacetteValue", self.GlacetteValue);
      visit("OfflineEarningsTimeStamp", self.OfflineEarningsTimeStamp);
      visit("OfflineEarningsEnabled", self.OfflineEarningsEnabled);
    }
  };

  static int32_t Shield();
  static void SetShield(int32_t value);
  static int32_t OfflineEarnings();
  static void SetOfflineEarnings(int32_t value);
  static int32_t GlacetteValue();
  static void SetGlacetteValue(int32_t value);
  /// UTC; 0001-01-01 00:00 until first written. The kind is stored as given.
  static engine::DateTime OfflineEarningsTimeStamp();
  static void SetOfflineEarningsTimeStamp(engine::DateTime value);
  static bool OfflineEarningsEnabled();
  static void SetOfflineEarningsEnabled(bool value);

  /// The level of that upgrade; 0 for a value that names none.
  static int32_t GetUpgradeLevel(UpgradeType type);
  /// Writes the level of that upgrade; a value that names none writes nothing.
  static void SetUpgradeLevel(UpgradeType type, int32_t level);
};

}  // namespace Main::CoreModule
