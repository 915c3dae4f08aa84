#pragma once
// The publisher kit's ad-mediation module: initialises the ad SDK, drives the consent module from the
// consent state the SDK reports, loads and shows ads on request and reports every ad load and display
// to the publisher analytics facade. Raises Initialized once the SDK has answered.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/PelmarModules.h"
#include "platform/ads/MediationSdk.h"

class MAXHandler final : public PelmarStudios::Suite::IPelmarSdk,
                         public PelmarStudios::Suite::IPelmarSettingsProvider,
                         public PelmarStudios::Suite::IPelmarAdProvider {
 public:
  using PelmarCoreContext = PelmarStudios::Suite::PelmarCoreContext;
  using PelmarAdType = PelmarStudios::Suite::PelmarAdType;
  using PelmarAdTypeFlag = PelmarStudios::Suite::PelmarAdTypeFlag;
  using AdditionalData = PelmarStudios::Suite::AdditionalData;

  /// Ids and key come from the kit's settings file; the built-in record holds none.
  struct ApplovinMaxSettings : PelmarStudios::Suite::IPelmarSettingsInfo {
    std::string sdkKey;
    bool rewardedAdsDisabled = false;
    std::string rewardedAdUnitIdAndroid;
    std::string rewardedAdUnitIdIos;
    bool interstitialsDisabled = false;
    std::string interstitialAdUnitIdAndroid;
    std::string interstitialAdUnitIdIos;
    std::string bannerAdUnitIdAndroid;
    std::string bannerAdUnitIdIos;
    std::string crossPromoAdUnitIdAndroid;
    std::string crossPromoAdUnitIdIos;
    std::array<float, 4> bannerBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
  };

  /// privacyLinks: network identifier and policy address, in the order GetPrivacyLinks reports them.
  explicit MAXHandler(std::vector<std::pair<std::string, std::string>> privacyLinks = {});
  ~MAXHandler() override;

  static inline MAXHandler* Instance = nullptr;
  static inline engine::Event<> Initialized;
  /// The SDK has answered its initialisation (successfully or not) and Initialized was raised; kept
  /// for the process, since the answer comes once however often a level loads.
  static bool InitializationReported() { return initializationReported_; }
  /// Forgets that answer (a reset of every service).
  static void ForgetInitialization() { initializationReported_ = false; }
  static inline std::shared_ptr<ApplovinMaxSettings> _settings = std::make_shared<ApplovinMaxSettings>();

  bool gdprRequired = true;
  float lastInterstitialTimeStamp = 0.0f;
  float lastRewardedTimeStamp = 0.0f;
  bool FirstInterstitialLoadRequestProcessed() const { return firstInterstitialLoadRequestProcessed_; }
  bool FirstRewardedAdLoadRequestProcessed() const { return firstRewardedAdLoadRequestProcessed_; }

  const std::string& InterstitialAdUnit() const { return Settings().interstitialAdUnitIdAndroid; }
  const std::string& RewardedAdUnit() const { return Settings().rewardedAdUnitIdAndroid; }
  const std::string& BannerAdUnit() const { return Settings().bannerAdUnitIdAndroid; }
  const std::string& CrossPromoAdUnit() const { return Settings().crossPromoAdUnitIdAndroid; }

  // IPelmarSdk
  bool IsInitialized() override;
  int Priority() const override { return 1; }
  std::vector<std::string> GetPrivacyLinks() override;
  void OnPreInitialize(PelmarCoreContext&) override {}
  void OnInitialize(PelmarCoreContext& ctx) override;
  void OnPostInitialize(PelmarCoreContext&) override {}

  // IPelmarSettingsProvider
  std::shared_ptr<PelmarStudios::Suite::IPelmarSettingsInfo> GetSettings() override;
  bool ApplySettings(std::shared_ptr<PelmarStudios::Suite::IPelmarSettingsInfo> newSettings) override;

  // IPelmarAdProvider
  bool IsAdReady(PelmarAdType adType) override;
  /// Dropped while consent is pending.
  void LoadAds(PelmarAdTypeFlag adType) override;
  void ShowAd(PelmarAdType adType, const std::string& placement, std::optional<int32_t> level,
              const AdditionalData& additionalData) override;
  void HideAd(PelmarAdType, const std::string&, std::optional<int32_t>, const AdditionalData&) override {}

  bool CanShowAd(PelmarAdType adType, int32_t level);

 private:
  static inline bool initializationReported_ = false;
  enum class Unit { None, Interstitial, Rewarded, Banner };
  const ApplovinMaxSettings& Settings() const;
  Unit UnitOf(const std::string& adUnitId) const;
  void OnSdkInitialized(platform::ads::SdkConfiguration configuration);
  void SubscribeAnalytics();
  void LoadRewarded();
  void LoadInterstitial();
  void LoadBanner();

  bool firstInterstitialLoadRequestProcessed_ = false;
  bool firstRewardedAdLoadRequestProcessed_ = false;
  std::vector<std::pair<std::string, std::string>> _privacyLinks;
};
