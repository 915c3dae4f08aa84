/*
 * Connects the game's ad requests to the mediation SDK. OnInitialize hooks the callbacks,
 * configures the SDK and starts it; the SDK's answer is passed to the consent module and then
 * announced through Initialized. Loads go through LoadAds, which holds them back while a consent
 * answer is due, and shows go through CanShowAd. Load and display callbacks are also reported to
 * analytics. The switches for rewarded videos and interstitials come from one settings record,
 * which is created with defaults if none was supplied.
 */
#include "game/services/MAXHandler.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/PelmarAnalytics.h"
#include "game/services/PelmarDebug.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/RemoteConfig.h"
#include "platform/device/DeviceId.h"

using PelmarStudios::Suite::PelmarDebug;
using PelmarStudios::Suite::PelmarGDPR;
using PelmarStudios::Suite::Analytics::AdErrorType;
using PelmarStudios::Suite::Analytics::PelmarAnalytics;
using PelmarStudios::Suite::RemoteConfig::RemoteConfig;
using Sdk = platform::ads::MediationSdk;

namespace {

/// A bad remote text must not stop an ad query or the SDK's start: it reads as the zero value,
/// logged once per variable.
template <class T>
T ReadRemoteOrDefault(const char* name) {
  // Only conversion errors are absorbed; any other exception still reaches the caller.
  try {
    return RemoteConfig::LoadremoteData<T>(name);
  } catch (const RemoteConfig::ConversionError& e) {
    // Each T has its own set. insert() yields false for a name already in it, so a query repeated
    // every frame does not flood the log.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
      engine::Log::Warning(std::string("Remote variable \"") + name + "\" unusable (" + e.what() +
                           "); using its default");
    // This is false for bool and 0 for int32_t, so an unreadable "bannersDisabled" leaves banners
    // on.
    return T{};
  }
}

AdErrorType Code(const platform::ads::ErrorInfo& error) { return static_cast<AdErrorType>(error.Code); }

}  // namespace

MAXHandler::MAXHandler(std::vector<std::pair<std::string, std::string>> privacyLinks)
    : _privacyLinks(std::move(privacyLinks)) {}

// The events are static and most of the handlers capture this, so everything hooked in
// OnInitialize, OnSdkInitialized and SubscribeAnalytics is removed here. A handler added in one of
// those needs its removal added here too.
MAXHandler::~MAXHandler() {
  Main::ReleaseInstance(this, Instance);
  Sdk::OnSdkInitializedEvent.Remove(this);
  PelmarGDPR::OnClosed.Remove(this);
  PelmarGDPR::OnAdConsentUpdated.Remove(this);
  Sdk::Rewarded.OnAdLoadedEvent.Remove(this);
  Sdk::Rewarded.OnAdLoadFailedEvent.Remove(this);
  Sdk::Rewarded.OnAdDisplayedEvent.Remove(this);
  Sdk::Rewarded.OnAdDisplayFailedEvent.Remove(this);
  Sdk::Interstitial.OnAdLoadedEvent.Remove(this);
  Sdk::Interstitial.OnAdLoadFailedEvent.Remove(this);
  Sdk::Interstitial.OnAdDisplayedEvent.Remove(this);
  Sdk::Interstitial.OnAdDisplayFailedEvent.Remove(this);
  Sdk::Banner.OnAdLoadedEvent.Remove(this);
  Sdk::Banner.OnAdLoadFailedEvent.Remove(this);
  Sdk::Banner.OnAdExpandedEvent.Remove(this);
}

const MAXHandler::ApplovinMaxSettings& MAXHandler::Settings() const {
  // Created on first use, so callers never have to deal with a missing record.
  if (!_settings) _settings = std::make_shared<ApplovinMaxSettings>();
  return *_settings;
}

bool MAXHandler::IsInitialized() { return Sdk::IsInitialized(); }

std::vector<std::string> MAXHandler::GetPrivacyLinks() {
  std::vector<std::string> links;
  for (const auto& [network, url] : _privacyLinks) links.push_back(url);
  return links;
}

std::shared_ptr<PelmarStudios::Suite::IPelmarSettingsInfo> MAXHandler::GetSettings() {
  // Called for its side effect: it creates the record if there is none, so the pointer returned is
  // not null.
  Settings();
  return _settings;
}

bool MAXHandler::ApplySettings(std::shared_ptr<PelmarStudios::Suite::IPelmarSettingsInfo> newSettings) {
  // Null is accepted and drops the record; the next Settings() call then builds one with defaults.
  if (!newSettings) {
    _settings.reset();
    return true;
  }
  auto typed = std::dynamic_pointer_cast<ApplovinMaxSettings>(newSettings);
  // The current settings stay in force when the new record is refused.
  if (!typed) {
    engine::Log::Error("MAXHandler: settings record of the wrong type refused");
    return false;
  }
  _settings = std::move(typed);
  return true;
}

void MAXHandler::OnInitialize(PelmarCoreContext& ctx) {
  Instance = this;
  // Applied before the key and the unit ids are read below, so the SDK starts with the supplied
  // values and not the defaults.
  if (auto settings = ctx.GetSettings<ApplovinMaxSettings>()) ApplySettings(settings);
  auto debug = ctx.GetSettings<PelmarDebug::PelmarDebugSettings>();
  // Refers into the record held by _settings, which must not be replaced while s is still in use.
  const ApplovinMaxSettings& s = Settings();
  std::vector<std::string> adUnitIds{s.rewardedAdUnitIdAndroid, s.rewardedAdUnitIdIos,   s.interstitialAdUnitIdAndroid,
                                     s.interstitialAdUnitIdIos, s.bannerAdUnitIdAndroid, s.bannerAdUnitIdIos};

  // Hooked before InitializeSdk, so an answer that arrives during that call is not missed.
  Sdk::OnSdkInitializedEvent.Add(this, [this](platform::ads::SdkConfiguration c) { OnSdkInitialized(c); });
  SubscribeAnalytics();

  Sdk::SetSdkKey(s.sdkKey);
  Sdk::SetUserId(platform::device::DeviceUniqueIdentifier());
  Sdk::SetVerboseLogging(debug && debug->debugLogLevel == PelmarDebug::DebugLogLevel::Verbose);
  Sdk::InitializeSdk(adUnitIds);
  Sdk::InitializeCrossPromo();

  // Requests again what was held back while consent was pending; LoadAds still checks the consent
  // state itself.
  PelmarGDPR::OnClosed.Add(this, [this] { LoadAds(PelmarAdTypeFlag::All); });
}

void MAXHandler::OnSdkInitialized(platform::ads::SdkConfiguration configuration) {
  if (Sdk::IsInitialized()) {
    // Hooked before the consent module is initialised below, so a consent update raised during
    // that step already reaches the SDK.
    PelmarGDPR::OnAdConsentUpdated.Add(this, [] { Sdk::SetHasUserConsent(PelmarGDPR::AdConsentGranted()); });
    using State = platform::ads::ConsentDialogState;
    switch (configuration.consentDialogState) {
      case State::Applies: PelmarGDPR::Initialize(PelmarGDPR::UserStatus::Applies); break;
      case State::DoesNotApply: PelmarGDPR::Initialize(PelmarGDPR::UserStatus::DoesNotApply); break;
      // Here the present consent value is sent to the SDK at once instead of waiting for an
      // update, and LoadAds does not hold loads back in this state.
      case State::Unknown:
        PelmarGDPR::Initialize(PelmarGDPR::UserStatus::Unknown);
        Sdk::SetHasUserConsent(PelmarGDPR::AdConsentGranted());
        break;
      default: PelmarGDPR::Initialize(PelmarGDPR::UserStatus::NotSet); break;
    }
    engine::Log::Info(std::string("MaxSDK init Complete.  Consent Dialog State = ") +
                      platform::ads::ConsentDialogStateName(configuration.consentDialogState));
  } else {
    engine::Log::Info("Failed to init MaxSDK");
  }
  // Reached after a failed start too, so listeners of Initialized must ask IsInitialized() before
  // relying on the SDK. The flag is set first, so they already see it as true.
  initializationReported_ = true;
  Initialized.Invoke();
}

MAXHandler::Unit MAXHandler::UnitOf(const std::string& adUnitId) const {
  // Without this check an empty id would match a unit whose id is not set in the settings. None
  // makes the analytics handlers report nothing.
  if (adUnitId.empty()) return Unit::None;
  const ApplovinMaxSettings& s = Settings();
  if (adUnitId == s.interstitialAdUnitIdAndroid) return Unit::Interstitial;
  if (adUnitId == s.rewardedAdUnitIdAndroid) return Unit::Rewarded;
  if (adUnitId == s.bannerAdUnitIdAndroid) return Unit::Banner;
  return Unit::None;
}

// Builds one handler per kind of callback and registers it with each format concerned; the ad unit
// id, resolved by UnitOf, then decides which report is sent.
void MAXHandler::SubscribeAnalytics() {
  using platform::ads::AdInfo;
  using platform::ads::ErrorInfo;
  auto loaded = [this](const std::string& unit, const AdInfo& info) {
    switch (UnitOf(unit)) {
      case Unit::Interstitial: PelmarAnalytics::InterstitialLoad(info.Placement, info.NetworkName); break;
      case Unit::Rewarded: PelmarAnalytics::RewardVideoLoad(info.Placement, info.NetworkName); break;
      case Unit::Banner: PelmarAnalytics::BannerLoad(info.Placement, info.NetworkName); break;
      case Unit::None: break;
    }
  };
  // A failed load comes without an AdInfo, so fixed texts take the place of the network and
  // placement names.
  auto loadFailed = [this](const std::string& unit, const ErrorInfo& error) {
    switch (UnitOf(unit)) {
      case Unit::Interstitial: PelmarAnalytics::InterstitialLoadFail("no_network", Code(error)); break;
      case Unit::Rewarded:
        PelmarAnalytics::RewardVideoLoadFail("no_network", std::nullopt, Code(error), "no_placement");
        break;
      case Unit::Banner: PelmarAnalytics::BannerLoadFail("no_network", Code(error)); break;
      case Unit::None: break;
    }
  };
  auto displayed = [this](const std::string& unit, const AdInfo& info) {
    switch (UnitOf(unit)) {
      case Unit::Interstitial: PelmarAnalytics::InterstitialShow(info.Placement, info.NetworkName); break;
      case Unit::Rewarded: PelmarAnalytics::RewardVideoShow(info.Placement, info.NetworkName); break;
      case Unit::Banner: PelmarAnalytics::BannerShow(info.Placement, info.NetworkName); break;
      case Unit::None: break;
    }
  };
  auto displayFailed = [this](const std::string& unit, const ErrorInfo& error, const AdInfo& info) {
    switch (UnitOf(unit)) {
      case Unit::Interstitial:
        PelmarAnalytics::InterstitialShowFail(info.Placement, info.NetworkName, std::nullopt, Code(error));
        break;
      case Unit::Rewarded: PelmarAnalytics::RewardVideoShowFail(info.Placement, info.NetworkName, Code(error)); break;
      // Banners need no case because this handler is registered only for interstitials and
      // rewarded videos.
      default: break;
    }
  };
  Sdk::Interstitial.OnAdLoadedEvent.Add(this, loaded);
  Sdk::Rewarded.OnAdLoadedEvent.Add(this, loaded);
  Sdk::Banner.OnAdLoadedEvent.Add(this, loaded);
  Sdk::Interstitial.OnAdLoadFailedEvent.Add(this, loadFailed);
  Sdk::Rewarded.OnAdLoadFailedEvent.Add(this, loadFailed);
  Sdk::Banner.OnAdLoadFailedEvent.Add(this, loadFailed);
  Sdk::Interstitial.OnAdDisplayedEvent.Add(this, displayed);
  Sdk::Rewarded.OnAdDisplayedEvent.Add(this, displayed);
  // For banners, expanding is what gets reported as a show.
  Sdk::Banner.OnAdExpandedEvent.Add(this, displayed);
  Sdk::Interstitial.OnAdDisplayFailedEvent.Add(this, displayFailed);
  Sdk::Rewarded.OnAdDisplayFailedEvent.Add(this, displayFailed);
}

bool MAXHandler::IsAdReady(PelmarAdType adType) {
  switch (adType) {
    case PelmarAdType::Interstitial: return Sdk::IsInterstitialReady(InterstitialAdUnit());
    case PelmarAdType::Rewarded: return Sdk::IsRewardedAdReady(RewardedAdUnit());
    // These two are not looked up in the SDK and count as ready.
    case PelmarAdType::CrossPromo:
    case PelmarAdType::Banner: return true;
  }
  return false;
}

void MAXHandler::LoadAds(PelmarAdTypeFlag adType) {
  // A load is held back only if all five conditions hold. If consent is required but either the
  // module's status or the SDK's dialog state is Unknown, for example, the load goes ahead.
  const bool consentPending =
      gdprRequired && !PelmarGDPR::Completed() && PelmarGDPR::Status() != PelmarGDPR::UserStatus::Unknown &&
      PelmarGDPR::CanShowGdpr() &&
      Sdk::GetSdkConfiguration().consentDialogState != platform::ads::ConsentDialogState::Unknown;
  // Leaves before the processed flags are set, which is how AdsHandler::Update knows that it has
  // to ask again.
  if (consentPending) return;
  switch (adType) {
    case PelmarAdTypeFlag::Interstitial:
      LoadInterstitial();
      // Set even when the settings switch the format off and nothing was loaded, so the caller
      // stops repeating the request.
      firstInterstitialLoadRequestProcessed_ = true;
      break;
    case PelmarAdTypeFlag::Rewarded:
      LoadRewarded();
      firstRewardedAdLoadRequestProcessed_ = true;
      break;
    case PelmarAdTypeFlag::Banner: LoadBanner(); break;
    // The combined request does not set the processed flags, so a single request for a format can
    // still follow it.
    case PelmarAdTypeFlag::All:
      LoadBanner();
      LoadInterstitial();
      LoadRewarded();
      break;
    default: break;
  }
}

void MAXHandler::LoadRewarded() {
  if (!Settings().rewardedAdsDisabled) Sdk::LoadRewardedAd(RewardedAdUnit());
}

void MAXHandler::LoadInterstitial() {
  if (!Settings().interstitialsDisabled) Sdk::LoadInterstitial(InterstitialAdUnit());
}

void MAXHandler::LoadBanner() {
  // Unlike the other two formats, banners are switched off by a remote variable, which is read
  // anew at each load.
  if (ReadRemoteOrDefault<bool>("bannersDisabled")) return;
  Sdk::CreateBanner(BannerAdUnit(), platform::ads::BannerPosition::BottomCenter);
  Sdk::SetBannerBackgroundColor(BannerAdUnit(), Settings().bannerBackgroundColor);
}

// Decides whether an ad of that type may be shown now. Nothing passes before the SDK is up, and
// rewarded videos and interstitials both need a level of at least 1, their switch left on and an
// ad that is ready.
bool MAXHandler::CanShowAd(PelmarAdType adType, int32_t level) {
  if (!Sdk::IsInitialized()) return false;
  ReadRemoteOrDefault<int32_t>("interstitialTimer");
  ReadRemoteOrDefault<int32_t>("interstitialStartLevel");
  ReadRemoteOrDefault<bool>("bannersDisabled");
  switch (adType) {
    case PelmarAdType::Rewarded:
      if (level < 1 || Settings().rewardedAdsDisabled) return false;
      if (engine::Time::time() - lastRewardedTimeStamp < 0.0f) return false;
      return IsAdReady(PelmarAdType::Rewarded);
    case PelmarAdType::Interstitial:
      return !Settings().interstitialsDisabled && level >= 1 && IsAdReady(PelmarAdType::Interstitial);
    // Banners and cross-promotion are refused here although IsAdReady reports them as ready, so
    // ShowAd does nothing for them.
    default: return false;
  }
}

void MAXHandler::ShowAd(PelmarAdType adType, const std::string& placement, std::optional<int32_t> level,
                        const AdditionalData&) {
  // A missing level counts as 0, which CanShowAd refuses, so callers have to pass the level to get
  // a video.
  if (!CanShowAd(adType, level.value_or(0))) return;
  // Only a rewarded video leads to a show; an interstitial that passes the check ends here without
  // one.
  if (adType == PelmarAdType::Rewarded) {
    Sdk::ShowRewardedAd(RewardedAdUnit(), placement);
    lastRewardedTimeStamp = engine::Time::time();
  }
}
