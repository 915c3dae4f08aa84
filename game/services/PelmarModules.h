#pragma once
// The publisher kit's module interfaces: an SDK module the core starts, and an ad provider.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

#include "game/services/PelmarSettings.h"

namespace PelmarStudios::Suite {

enum class PelmarAdType { Interstitial = 0, Rewarded = 1, CrossPromo = 2, Banner = 3 };
enum class PelmarAdTypeFlag { Interstitial = 1, Rewarded = 2, CrossPromo = 4, Banner = 8, All = -1 };

/// Optional extra values that a request carries to the provider (the game passes none).
using AdditionalData = std::optional<nlohmann::ordered_json>;

class IPelmarSdk {
 public:
  virtual ~IPelmarSdk() = default;
  virtual bool IsInitialized() = 0;
  /// Lower starts first.
  virtual int Priority() const = 0;
  virtual std::vector<std::string> GetPrivacyLinks() = 0;
  virtual void OnPreInitialize(PelmarCoreContext& ctx) = 0;
  virtual void OnInitialize(PelmarCoreContext& ctx) = 0;
  virtual void OnPostInitialize(PelmarCoreContext& ctx) = 0;
};

class IPelmarAdProvider {
 public:
  virtual ~IPelmarAdProvider() = default;
  virtual bool IsAdReady(PelmarAdType adType) = 0;
  virtual void LoadAds(PelmarAdTypeFlag adType) = 0;
  virtual void ShowAd(PelmarAdType adType, const std::string& placement, std::optional<int32_t> level,
                      const AdditionalData& additionalData) = 0;
  virtual void HideAd(PelmarAdType adType, const std::string& placement, std::optional<int32_t> level,
                      const AdditionalData& additionalData) = 0;
};

/// The kit's ad dispatch: a request goes to the ad provider of type T.
class PelmarAds {
 public:
  template <class T>
  static void ShowRewarded(const std::string& placement, std::optional<int32_t> level = {},
                           const AdditionalData& additionalData = {}) {
    ShowAd<T>(PelmarAdType::Rewarded, placement, level, additionalData);
  }
  template <class T>
  static void ShowAd(PelmarAdType adType, const std::string& placement, std::optional<int32_t> level,
                     const AdditionalData& additionalData) {
    if (T* provider = T::Instance) provider->ShowAd(adType, placement, level, additionalData);
  }
};

}  // namespace PelmarStudios::Suite
