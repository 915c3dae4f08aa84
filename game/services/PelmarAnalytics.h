/*
 * Declares the event kinds, the reward types and a facade made up of static operations and static
 * state, so no instance is needed. Callers pass optional values, which the operations turn into
 * JSON parameters of a transport record. LevelStart, LevelComplete and LevelFail also maintain the
 * shared player context at the end of the class. A level should be started before it is completed
 * or failed, since those two calls take back what the start recorded.
 */
#pragma once
// The publisher analytics facade: each operation builds one event record with its kind fields and its
// parameters in a fixed order, and hands it to the analytics transport before returning.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/Transport.h"

namespace PelmarStudios::Suite::Analytics {

// The numbers of these enums are cast to int and sent in the record, so they are part of the event
// format. Add new values without renumbering the existing ones; the gaps are harmless.
enum class EventType { Game = 1, Ad = 2, Level = 3, Debug = 5, InGame = 15 };
enum class GameEventType { Started = 1 };
enum class LevelEventType { Start = 1, Complete = 2, Fail = 3 };
enum class AdType { RV = 2, Interstitial = 4, Banner = 6 };
enum class AdEventType { Clicked = 1, Show = 2, ShowFail = 3, Loaded = 5, LoadFail = 6, Hide = 7 };
enum class InGameEventType { ShopEntered = 2 };
/// The SDK's numeric error code travels in this slot unchanged, whatever its value.
enum class AdErrorType : int32_t {
  Undefined = 0,
  Unknown = 1,
  Offline = 2,
  NoFill = 3,
  InternalError = 4,
  InvalidRequest = 5,
  UnableToPrecache = 6
};

using Json = nlohmann::ordered_json;
using OptText = std::optional<std::string>;
using OptInt = std::optional<int32_t>;
using AdditionalData = std::optional<Json>;

// The constructor takes name, type, amount, while the fields begin with the amount. Name and type
// are both strings, so swapping them still compiles.
struct VirtualCurrency {
  int32_t virtualCurrencyAmount = 0;
  std::string virtualCurrencyName;
  std::string virtualCurrencyType;
  VirtualCurrency(std::string name, std::string type, int32_t amount)
      : virtualCurrencyAmount(amount), virtualCurrencyName(std::move(name)), virtualCurrencyType(std::move(type)) {}
};

struct Product {
  // Free-form JSON entries, sent as they are.
  std::vector<Json> items;
  std::optional<Json> realCurrency;
  // Absent until AddVirtualCurrency is first called, and then written as null by ToJson.
  std::optional<std::vector<VirtualCurrency>> virtualCurrencies;
  void AddVirtualCurrency(VirtualCurrency currency);
};

// The constructor takes the product alone; rewardName must be assigned afterwards, or it is sent
// as null.
struct Reward {
  OptText rewardName;
  Product rewardProducts;
  explicit Reward(Product product) : rewardProducts(std::move(product)) {}
};

// Gives the value that LevelComplete sends under the key "reward".
Json ToJson(const Reward& reward);

/// The record the facade builds; the transport's own type.
using PelmarGameEvent = platform::analytics::GameEventRecord;

class PelmarAnalytics {
 public:
  static void GameStart();
  // The trailing isTutorial marks this mission as the running tutorial when true; it is not sent
  // as a parameter.
  static void LevelStart(int32_t level, int32_t attemptNum, OptInt score = {}, OptText levelCollection1 = {},
                         OptText levelCollection2 = {}, OptText missionType = {}, OptText missionName = {},
                         AdditionalData additionalData = {}, std::optional<bool> isTutorial = {});
  // Score and reward have no defaults: pass an empty optional for no score, and a Reward around an
  // empty Product for no reward.
  static void LevelComplete(int32_t level, int32_t attemptNum, OptInt score, const Reward& reward,
                            OptText levelCollection1 = {}, OptText levelCollection2 = {}, OptText missionType = {},
                            OptText missionName = {}, AdditionalData additionalData = {},
                            std::optional<bool> isTutorial = {});
  static void LevelFail(int32_t level, int32_t attemptNum, OptInt score = {}, OptText levelCollection1 = {},
                        OptText levelCollection2 = {}, OptText missionType = {}, OptText missionName = {},
                        AdditionalData additionalData = {});
  static void ShopEntered(OptText shopName, OptText shopID = {}, OptText shopType = {},
                          AdditionalData additionalData = {});
  static void RewardVideoLoad(OptText placement, OptText network, OptInt level = {},
                              AdditionalData additionalData = {});
  // The network comes first and the placement after the reason, unlike in RewardVideoShowFail.
  // Both are OptText, so exchanging them compiles and mislabels the event.
  static void RewardVideoLoadFail(OptText network, OptInt level, AdErrorType reason, OptText placement,
                                  AdditionalData additionalData = {});
  static void RewardVideoShow(OptText placement, OptText network, OptInt level = {},
                              AdditionalData additionalData = {});
  // The reason comes before the level here and after it in InterstitialShowFail; the scoped enum
  // does not convert to OptInt, so mixing them up fails to compile.
  static void RewardVideoShowFail(OptText placement, OptText network, AdErrorType reason, OptInt level = {},
                                  AdditionalData additionalData = {});
  static void RewardVideoEnd(OptText placement, OptText network, OptInt level = {}, AdditionalData additionalData = {});
  static void RewardVideoClick(OptText placement, OptText network, OptInt level = {},
                               AdditionalData additionalData = {});
  static void InterstitialLoad(OptText placement, OptText network, OptInt level = {},
                               AdditionalData additionalData = {});
  // Has no placement argument; the event carries the text "no_placement" instead.
  static void InterstitialLoadFail(OptText network, AdErrorType reason, OptInt level = {},
                                   AdditionalData additionalData = {});
  static void InterstitialShow(OptText placement, OptText network, OptInt level = {},
                               AdditionalData additionalData = {});
  static void InterstitialShowFail(OptText placement, OptText network, OptInt level, AdErrorType reason,
                                   AdditionalData additionalData = {});
  static void BannerLoad(OptText placement, OptText network, AdditionalData additionalData = {});
  static void BannerLoadFail(OptText network, AdErrorType reason, AdditionalData additionalData = {});
  static void BannerShow(OptText placement, OptText network, AdditionalData additionalData = {});
  static void DebugEvent(OptText message, AdditionalData additionalData = {});

  /// Hands the record to the transport.
  static void LogEvent(PelmarGameEvent record, bool isUAEvent, AdditionalData additionalData);

  // Player context that the level operations keep for the transport.
  static inline std::vector<int32_t> playerLevelNum;
  // Score given to the latest level operation, empty if that call had none.
  static inline OptInt userScore;
  // Set by a LevelStart flagged as tutorial and cleared by the matching LevelComplete.
  static inline bool isTutorial = false;
  // Resolved name of the last tutorial mission started; it keeps its value after the mission is
  // completed.
  static inline std::string tutorialMission;
  static void AddPlayerLevelNum(int32_t level);
  static void RemovePlayerLevelNum(int32_t level);
};

}  // namespace PelmarStudios::Suite::Analytics
