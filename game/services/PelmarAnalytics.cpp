/*
 * Builds analytics event records and passes them to the platform transport. Ad operations go
 * through SendAd and level operations through Level, AddLevelHead and AddLevelTail; both paths end
 * in LogEvent, the one place here that calls the transport. AddParam writes into an ordered JSON
 * object, so the order of the calls is the order of the keys in the event. Level operations also
 * change the static player context, and do so before LogEvent, so that the new state is in place
 * when the transport is called.
 */
#include "game/services/PelmarAnalytics.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace PelmarStudios::Suite::Analytics {
namespace {

// An absent value becomes JSON null, so the key still appears in the event and its set of
// parameters stays the same from call to call.
template <class T>
Json Opt(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

/// Adds without replacing an existing key; the map is made on the first addition.
void AddParam(PelmarGameEvent& e, const std::string& name, Json value) {
  // Indexing by name needs an object, so a null value is replaced first. With a repeated name the
  // first value wins: adding "placement" twice keeps the earlier one.
  if (e.eventParams.is_null()) e.eventParams = Json::object();
  if (!e.eventParams.contains(name)) e.eventParams[name] = std::move(value);
}

using Params = std::initializer_list<std::pair<const char*, Json>>;

/// An ad event with its parameters in the order given, handed on at once.
void SendAd(AdType adType, AdEventType adEventType, Params params, AdditionalData additionalData) {
  PelmarGameEvent e;
  // The kind fields are plain integers taken from the enum values; a loaded rewarded ad, for
  // example, goes out as eventType 2, adType 2, adEventType 5.
  e.eventType = static_cast<int>(EventType::Ad);
  e.adType = static_cast<int>(adType);
  e.adEventType = static_cast<int>(adEventType);
  // Elements of an initializer list are const, so each value is copied into the record and cannot
  // be moved.
  for (const auto& [name, value] : params) AddParam(e, name, value);
  PelmarAnalytics::LogEvent(std::move(e), false, std::move(additionalData));
}

// Sets the two kind fields shared by the level events; a failed level gives eventType 3 and
// levelEventType 3. The parameters are left to the caller.
PelmarGameEvent Level(LevelEventType type) {
  PelmarGameEvent e;
  e.eventType = static_cast<int>(EventType::Level);
  e.levelEventType = static_cast<int>(type);
  return e;
}

// An absent and an empty text both become "Level", so missionType and missionName are never sent
// as null or blank.
std::string OrLevel(const OptText& text) { return text && !text->empty() ? *text : std::string("Level"); }

// The level number is sent as text here, so level 12 becomes "12", while the ad events send
// levelNum as a number or null. The attempt stays a number.
void AddLevelHead(PelmarGameEvent& e, int32_t level, int32_t attemptNum) {
  AddParam(e, "levelNum", std::to_string(level));
  AddParam(e, "levelAttempt", attemptNum);
}

// Expects type and name already resolved through OrLevel; the collections may be absent and are
// then sent as null. Call it after AddLevelHead, and after the reward if there is one, to keep the
// key order.
void AddLevelTail(PelmarGameEvent& e, const OptText& c1, const OptText& c2, const std::string& type,
                  const std::string& name) {
  AddParam(e, "levelCollection1", Opt(c1));
  AddParam(e, "levelCollection2", Opt(c2));
  AddParam(e, "missionType", type);
  AddParam(e, "missionName", name);
}

// The enum has int32_t as its underlying type, so a code without an enumerator survives the cast:
// 204 is sent as 204.
Json Reason(AdErrorType reason) { return static_cast<int32_t>(reason); }

}  // namespace

// The list is made on the first addition, so a product that never had a currency stays distinct
// from one with an empty list.
void Product::AddVirtualCurrency(VirtualCurrency currency) {
  if (!virtualCurrencies) virtualCurrencies.emplace();
  virtualCurrencies->push_back(std::move(currency));
}

// Writes the reward as a nested object with rewardName beside rewardProducts. No currency list
// gives null, an existing but empty one gives [], and items is always an array, empty or not.
Json ToJson(const Reward& reward) {
  Json currencies = nullptr;
  if (reward.rewardProducts.virtualCurrencies) {
    currencies = Json::array();
    for (const VirtualCurrency& c : *reward.rewardProducts.virtualCurrencies)
      currencies.push_back(Json{{"virtualCurrencyAmount", c.virtualCurrencyAmount},
                                {"virtualCurrencyName", c.virtualCurrencyName},
                                {"virtualCurrencyType", c.virtualCurrencyType}});
  }
  // Each inner brace pair starts with a string key, which is what makes nlohmann::json read the
  // list as an object and not as an array.
  Json product{{"items", reward.rewardProducts.items},
               {"realCurrency", Opt(reward.rewardProducts.realCurrency)},
               {"virtualCurrencies", currencies}};
  return Json{{"rewardName", Opt(reward.rewardName)}, {"rewardProducts", product}};
}

// Overwrites isUAEvent and additionalData in the record, so values set there by a caller are lost;
// pass them as arguments. The operations in this class all pass false for isUAEvent.
void PelmarAnalytics::LogEvent(PelmarGameEvent record, bool isUAEvent, AdditionalData additionalData) {
  record.isUAEvent = isUAEvent;
  record.additionalData = additionalData ? *additionalData : Json(nullptr);
  platform::analytics::Transport::LogEvent(record);
}

// Does not check for duplicates: a level started twice is listed twice.
void PelmarAnalytics::AddPlayerLevelNum(int32_t level) { playerLevelNum.push_back(level); }

// Removes one entry, the earliest match, so each start is balanced by one completion or failure:
// [3, 7, 7] without 7 becomes [3, 7].
void PelmarAnalytics::RemovePlayerLevelNum(int32_t level) {
  auto it = std::find(playerLevelNum.begin(), playerLevelNum.end(), level);
  // Erasing the end iterator is undefined behaviour, so a level that is not in the list has to be
  // skipped here.
  if (it != playerLevelNum.end()) playerLevelNum.erase(it);
}

void PelmarAnalytics::GameStart() {
  PelmarGameEvent e;
  e.eventType = static_cast<int>(EventType::Game);
  e.gameEventType = static_cast<int>(GameEventType::Started);
  // This event has no parameters and never reaches AddParam, so the empty object is set by hand.
  e.eventParams = Json::object();
  LogEvent(std::move(e), false, std::nullopt);
}

// The last parameter is called tutorial here, not isTutorial as in the declaration, because that
// name would hide the static member assigned below.
void PelmarAnalytics::LevelStart(int32_t level, int32_t attemptNum, OptInt score, OptText levelCollection1,
                                 OptText levelCollection2, OptText missionType, OptText missionName,
                                 AdditionalData additionalData, std::optional<bool> tutorial) {
  PelmarGameEvent e = Level(LevelEventType::Start);
  const std::string type = OrLevel(missionType), name = OrLevel(missionName);
  AddLevelHead(e, level, attemptNum);
  AddLevelTail(e, levelCollection1, levelCollection2, type, name);
  // The score is not among the event's parameters; it is kept only in userScore. An absent score
  // clears the previous one.
  userScore = score;
  AddPlayerLevelNum(level);
  // Only an explicit true changes the tutorial state. False or no value leaves an earlier tutorial
  // mission marked as running.
  if (tutorial.value_or(false)) {
    tutorialMission = name;
    isTutorial = true;
  }
  LogEvent(std::move(e), false, std::move(additionalData));
}

void PelmarAnalytics::LevelComplete(int32_t level, int32_t attemptNum, OptInt score, const Reward& reward,
                                    OptText levelCollection1, OptText levelCollection2, OptText missionType,
                                    OptText missionName, AdditionalData additionalData, std::optional<bool> tutorial) {
  PelmarGameEvent e = Level(LevelEventType::Complete);
  const std::string type = OrLevel(missionType), name = OrLevel(missionName);
  AddLevelHead(e, level, attemptNum);
  // The reward goes between head and tail, which fixes its place as the third key, after levelNum
  // and levelAttempt.
  AddParam(e, "reward", ToJson(reward));
  AddLevelTail(e, levelCollection1, levelCollection2, type, name);
  userScore = score;
  RemovePlayerLevelNum(level);
  // The tutorial ends only if the call is flagged as tutorial and its resolved name equals the one
  // stored by LevelStart. If both calls omit the name, both resolve to "Level" and match.
  if (tutorial.value_or(false) && name == tutorialMission) {
    tutorialMission = name;
    isTutorial = false;
  }
  LogEvent(std::move(e), false, std::move(additionalData));
}

// Takes the level off the running list but leaves the tutorial state alone, so a failed tutorial
// mission still counts as running until it is completed.
void PelmarAnalytics::LevelFail(int32_t level, int32_t attemptNum, OptInt score, OptText levelCollection1,
                                OptText levelCollection2, OptText missionType, OptText missionName,
                                AdditionalData additionalData) {
  PelmarGameEvent e = Level(LevelEventType::Fail);
  AddLevelHead(e, level, attemptNum);
  AddLevelTail(e, levelCollection1, levelCollection2, OrLevel(missionType), OrLevel(missionName));
  userScore = score;
  RemovePlayerLevelNum(level);
  LogEvent(std::move(e), false, std::move(additionalData));
}

void PelmarAnalytics::ShopEntered(OptText shopName, OptText shopID, OptText shopType, AdditionalData additionalData) {
  PelmarGameEvent e;
  e.eventType = static_cast<int>(EventType::InGame);
  e.inGameEventType = static_cast<int>(InGameEventType::ShopEntered);
  AddParam(e, "shopName", Opt(shopName));
  AddParam(e, "shopID", Opt(shopID));
  AddParam(e, "shopType", Opt(shopType));
  LogEvent(std::move(e), false, std::move(additionalData));
}

// Placement, level and network may each be absent and are then sent as null; the network travels
// under the key adProvider.
void PelmarAnalytics::RewardVideoLoad(OptText placement, OptText network, OptInt level, AdditionalData additionalData) {
  SendAd(AdType::RV, AdEventType::Loaded,
         {{"placement", Opt(placement)}, {"levelNum", Opt(level)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::RewardVideoLoadFail(OptText network, OptInt level, AdErrorType reason, OptText placement,
                                          AdditionalData additionalData) {
  SendAd(AdType::RV, AdEventType::LoadFail,
         {{"placement", Opt(placement)},
          {"levelNum", Opt(level)},
          {"adProvider", Opt(network)},
          {"adErrorType", Reason(reason)}},
         std::move(additionalData));
}

void PelmarAnalytics::RewardVideoShow(OptText placement, OptText network, OptInt level, AdditionalData additionalData) {
  SendAd(AdType::RV, AdEventType::Show,
         {{"placement", Opt(placement)}, {"levelNum", Opt(level)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::RewardVideoShowFail(OptText placement, OptText network, AdErrorType reason, OptInt level,
                                          AdditionalData additionalData) {
  SendAd(AdType::RV, AdEventType::ShowFail,
         {{"placement", Opt(placement)},
          {"levelNum", Opt(level)},
          {"adProvider", Opt(network)},
          {"adErrorType", Reason(reason)}},
         std::move(additionalData));
}

// The end of a rewarded video is reported with the Hide kind, value 7.
void PelmarAnalytics::RewardVideoEnd(OptText placement, OptText network, OptInt level, AdditionalData additionalData) {
  SendAd(AdType::RV, AdEventType::Hide,
         {{"placement", Opt(placement)}, {"levelNum", Opt(level)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::RewardVideoClick(OptText placement, OptText network, OptInt level,
                                       AdditionalData additionalData) {
  // Here adProvider comes before levelNum, unlike in the other rewarded-video events.
  SendAd(AdType::RV, AdEventType::Clicked,
         {{"placement", Opt(placement)}, {"adProvider", Opt(network)}, {"levelNum", Opt(level)}},
         std::move(additionalData));
}

void PelmarAnalytics::InterstitialLoad(OptText placement, OptText network, OptInt level,
                                       AdditionalData additionalData) {
  SendAd(AdType::Interstitial, AdEventType::Loaded,
         {{"placement", Opt(placement)}, {"levelNum", Opt(level)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::InterstitialLoadFail(OptText network, AdErrorType reason, OptInt level,
                                           AdditionalData additionalData) {
  // This operation takes no placement, so a fixed text fills the key that the other interstitial
  // events also carry.
  SendAd(AdType::Interstitial, AdEventType::LoadFail,
         {{"placement", "no_placement"},
          {"levelNum", Opt(level)},
          {"adProvider", Opt(network)},
          {"adErrorType", Reason(reason)}},
         std::move(additionalData));
}

void PelmarAnalytics::InterstitialShow(OptText placement, OptText network, OptInt level,
                                       AdditionalData additionalData) {
  SendAd(AdType::Interstitial, AdEventType::Show,
         {{"placement", Opt(placement)}, {"levelNum", Opt(level)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::InterstitialShowFail(OptText placement, OptText network, OptInt level, AdErrorType reason,
                                           AdditionalData additionalData) {
  SendAd(AdType::Interstitial, AdEventType::ShowFail,
         {{"placement", Opt(placement)},
          {"levelNum", Opt(level)},
          {"adProvider", Opt(network)},
          {"adErrorType", Reason(reason)}},
         std::move(additionalData));
}

// Banner events carry no levelNum key at all, not even a null one.
void PelmarAnalytics::BannerLoad(OptText placement, OptText network, AdditionalData additionalData) {
  SendAd(AdType::Banner, AdEventType::Loaded, {{"placement", Opt(placement)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

void PelmarAnalytics::BannerLoadFail(OptText network, AdErrorType reason, AdditionalData additionalData) {
  SendAd(AdType::Banner, AdEventType::LoadFail,
         {{"adProvider", Opt(network)}, {"placement", "no_placement"}, {"adErrorType", Reason(reason)}},
         std::move(additionalData));
}

void PelmarAnalytics::BannerShow(OptText placement, OptText network, AdditionalData additionalData) {
  SendAd(AdType::Banner, AdEventType::Show, {{"placement", Opt(placement)}, {"adProvider", Opt(network)}},
         std::move(additionalData));
}

// Sets no kind field besides eventType; an absent message is sent as null.
void PelmarAnalytics::DebugEvent(OptText message, AdditionalData additionalData) {
  PelmarGameEvent e;
  e.eventType = static_cast<int>(EventType::Debug);
  AddParam(e, "message", Opt(message));
  LogEvent(std::move(e), false, std::move(additionalData));
}

}  // namespace PelmarStudios::Suite::Analytics
