#pragma once
// Stand-in for the ad-mediation SDK: initialisation, consent, rewarded video, interstitial, banner and
// remote variables, with the real SDK's calls and callbacks. Callbacks never fire inside the call that
// caused them: they are queued and delivered on the main thread by a per-frame pump, in subscription
// order. Outcomes come from the configured modes, or from a test's script when one holds an entry;
// with the desktop overlay on (VideoOverlay.h) a shown rewarded video's outcome is the player's.

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace platform::ads {

/// The SDK configuration's consent dialog state.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
const char* ConsentDialogStateName(ConsentDialogState state);

/// What a shown rewarded video does: complete (displayed, reward, hidden), close early
/// (displayed, hidden), fail to display, or (for loads) never fill.
enum class AdsMode { Complete, Close, Fail, None };

/// When the SDK answers its initialisation: at the next frame, never, with a failure, or after a delay.
struct InitMode {
  enum class Kind { Now, Never, Fail, After } kind = Kind::Now;
  double seconds = 0.0;  // for After, on the unscaled clock
};

struct SdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;  // until the SDK answers
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string Placement;
  std::string NetworkName;
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label = "coins";
  int Amount = 1;
};

enum class BannerPosition { BottomCenter };

/// Load outcome a test scripts: filled, or failed with an error code, after an optional delay.
struct ScriptedLoad {
  bool filled = true;
  int errorCode = 204;
  double delay = 0.0;
};

/// Test script: entries are used up front first; an empty queue falls back to the modes.
struct SdkScript {
  std::deque<ScriptedLoad> loads;
  std::deque<AdsMode> shows;
};

/// Settings that a headless run or a test gives the stand-in before the SDK is initialised.
struct SdkOptions {
  AdsMode ads = AdsMode::Complete;
  InitMode init;
  ConsentDialogState consent = ConsentDialogState::DoesNotApply;
};

inline constexpr const char* ConsentFlagFileName = "ad-sdk-consent.json";

class MediationSdk {
 public:
  // ---- Callbacks, each with the ad-unit id first, as the SDK hands them over.
  static inline engine::Event<SdkConfiguration> OnSdkInitializedEvent;

  struct RewardedCallbacks {
    engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    engine::Event<std::string, AdInfo> OnAdClickedEvent;
    engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
    engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
  };
  struct InterstitialCallbacks {
    engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  };
  struct BannerCallbacks {
    engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    engine::Event<std::string, AdInfo> OnAdExpandedEvent;
  };
  static inline RewardedCallbacks Rewarded;
  static inline InterstitialCallbacks Interstitial;
  static inline BannerCallbacks Banner;

  // ---- Set-up.
  static void SetSdkKey(const std::string& key);
  static void SetUserId(const std::string& userId);
  static void SetVerboseLogging(bool verbose);
  /// Starts initialisation; the answer arrives through OnSdkInitializedEvent as the init mode says.
  static void InitializeSdk(const std::vector<std::string>& adUnitIds);
  static bool IsInitialized();
  static SdkConfiguration GetSdkConfiguration();
  /// Kept on the device (ConsentFlagFileName in the data directory) and read back when the SDK starts,
  /// as the phone SDK does; false while never set or when the stored flag is unreadable.
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();
  /// Starts the cross-promotion component (nothing is ever shown).
  static void InitializeCrossPromo();

  // ---- Ads.
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                             const std::string& customData = "");
  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  /// Creates the banner, hidden; it is reported loaded on the next frame.
  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, std::array<float, 4> color);

  // ---- Remote variables: the text of name, or defaultValue when the service has none.
  static std::string GetVariable(const std::string& name, const std::string& defaultValue);

  // ---- Stand-in control.
  /// Applies the run's modes; call before the SDK is initialised.
  static void Configure(const SdkOptions& options);
  static const SdkOptions& Options();
  /// The test script; entries are consumed as loads and shows happen.
  static SdkScript& Script();
  /// Replaces the remote variables (tests); otherwise they come from remote-values.json at init.
  static void SetRemoteVariables(std::map<std::string, std::string> values);
  /// Delivers every queued callback that is due; the pump object calls it once per frame.
  static void Pump();
  /// Forgets all state, queued callbacks, subscriptions, script, options and the overlay switch (tests).
  static void Reset();

  // ---- What the stand-in was asked (for tests and logs).
  static const std::string& SdkKey();
  static const std::string& UserId();
  static bool VerboseLogging();
  static const std::vector<std::string>& AdUnitIds();
  static int RewardedLoadRequests();
  static bool BannerCreated(const std::string& adUnitId);
  static const std::vector<std::string>& ShownPlacements();
};

}  // namespace platform::ads
