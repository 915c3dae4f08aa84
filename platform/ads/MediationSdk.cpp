/*
 * Simulates an ad SDK around one shared State. Calls change that state at once but report their
 * outcome by queueing a callback, and a pump object that survives scene loads delivers the due
 * ones each frame. A rewarded ad goes from LoadRewardedAd, through the delivery that marks its
 * unit ready, to ShowRewardedAd, which uses that readiness up. Configure and any preset remote
 * values belong before InitializeSdk, which fixes the init mode and reads from disk what has not
 * been set.
 */
#include "platform/ads/MediationSdk.h"

#include "engine/core/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/ads/StoredJson.h"
#include "platform/ads/VideoOverlay.h"

namespace platform::ads {
namespace {

// Reported when the ads mode is None; a scripted load brings its own code instead.
constexpr int kNoFill = 204;
constexpr int kDisplayFailed = -23;
constexpr const char* kNetwork = "StandIn";

struct Pending {
  // An absolute time on the unscaled clock, not a remaining delay.
  double due;
  std::function<void()> deliver;
};

// Everything the SDK remembers, apart from the public events and the pump reference. Reset
// replaces it whole, so a new field with a default value is reset without further work.
struct State {
  SdkOptions options;
  SdkScript script;
  std::string sdkKey, userId;
  bool verbose = false;
  bool initStarted = false;
  bool initialized = false;
  std::optional<bool> hasUserConsent;  // unknown until read from the device or set
  SdkConfiguration configuration;
  std::vector<std::string> adUnitIds;
  std::set<std::string> rewardedReady, interstitialReady, banners;
  // Empty means not loaded yet, which differs from a loaded map with no entries: InitializeSdk
  // reads the file only in the first case.
  std::optional<std::map<std::string, std::string>> remote;
  std::deque<Pending> queue;
  // Counts requests, including those that end without a fill.
  int rewardedLoads = 0;
  // Placements of shows that found a ready ad, even when the display then failed.
  std::vector<std::string> shown;
};

// Created on first use and kept for the life of the process, so references to it stay valid across
// Reset, which assigns new contents to the same object.
State& S() {
  static State state;
  return state;
}

/// Calls the SDK's pump once per frame; kept across scene loads, made again after an engine reset.
class AdSdkPump final : public engine::Behaviour {
 public:
  void Update() override { MediationSdk::Pump(); }
};

engine::Ref<AdSdkPump>& PumpRef() {
  static engine::Ref<AdSdkPump> pump;
  return pump;
}

// Creates the pump only when the reference is empty, so there is one pump however many callbacks
// are queued.
void EnsurePump() {
  if (PumpRef()) return;
  engine::GameObject* go = engine::GameObject::Create("AdSdkPump");
  PumpRef() = go->AddComponent<AdSdkPump>();
  engine::Object::DontDestroyOnLoad(go);
}

// Makes sure a pump exists before anything waits for it. The delay is added to the current time:
// queued at 10.0 with a delay of 2.5, a callback is due at 12.5. With no delay it is due at the
// next pump.
void Enqueue(std::function<void()> deliver, double delay = 0.0) {
  EnsurePump();
  S().queue.push_back({engine::Time::unscaledTimeAsDouble() + delay, std::move(deliver)});
}

// Turns each top-level entry into text. Strings are taken without their quotes and other values as
// their JSON form, so the number 5 becomes "5" and true becomes "true". An unreadable file or one
// that is not an object gives an empty map, and GetVariable then returns the callers' defaults.
std::map<std::string, std::string> ReadRemoteFile() {
  std::map<std::string, std::string> values;
  const std::string file =
      (std::filesystem::path(engine::Application::persistentDataPath()) / "remote-values.json").string();
  std::string error;
  std::optional<nlohmann::json> json = ReadStoredJson(file, error);
  if (json && !json->is_object()) error = "not an object of names and values";
  if (!error.empty()) {
    engine::Log::Error(file + ": " + error + "; no remote variables");
    return values;
  }
  if (!json) return values;
  // Dumping recurses, which the nesting limit has made safe.
  for (auto it = json->cbegin(); it != json->cend(); ++it)
    values[it.key()] = it->is_string() ? it->get_ref<const std::string&>() : it->dump();
  return values;
}

std::string ConsentFlagPath() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / ConsentFlagFileName).string();
}

// Gives false in every case but a stored true. No data without an error counts as never set and is
// logged as information; a read error, an absent key or a value that is not a boolean is logged as
// an error.
bool ReadConsentFlag() {
  const std::string path = ConsentFlagPath();
  std::string error;
  std::optional<nlohmann::json> json = ReadStoredJson(path, error);
  if (!json && error.empty()) {
    engine::Log::Info("No stored user consent (" + path + "); not set");
    return false;
  }
  try {
    if (json) return json->at("hasUserConsent").get<bool>();
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Log::Error(path + ": " + error + "; user consent not set");
  return false;
}

void StoreConsentFlag(bool consent) {
  std::string error;
  if (!engine::SafeFile::WriteAtomically(ConsentFlagPath(), nlohmann::json{{"hasUserConsent", consent}}.dump(), error))
    engine::Log::Error("Could not store the user consent: " + error);
}

AdInfo Info(const std::string& unit, const std::string& placement = "") { return AdInfo{unit, placement, kNetwork}; }

}  // namespace

const char* ConsentDialogStateName(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Unknown: return "Unknown";
    case ConsentDialogState::Applies: return "Applies";
    case ConsentDialogState::DoesNotApply: return "DoesNotApply";
  }
  // Reached only by a value outside the enumeration, for example one cast from an integer.
  return "Unknown";
}

void MediationSdk::SetSdkKey(const std::string& key) { S().sdkKey = key; }
void MediationSdk::SetUserId(const std::string& userId) { S().userId = userId; }
void MediationSdk::SetVerboseLogging(bool verbose) { S().verbose = verbose; }

// Only the first call has an effect; ad units given in a later one are ignored until Reset.
// Consent and remote variables are read here and not in the queued answer, so GetVariable can
// serve them before the SDK reports itself initialised.
void MediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  State& s = S();
  if (s.initStarted) return;  // the SDK initialises once per process
  s.initStarted = true;
  s.adUnitIds = adUnitIds;
  // A consent set before initialisation takes precedence over the stored one.
  if (!s.hasUserConsent) s.hasUserConsent = ReadConsentFlag();
  if (!s.remote) s.remote = ReadRemoteFile();
  const InitMode mode = s.options.init;
  // Leaves the SDK started but unanswered: the event never fires and IsInitialized stays false.
  if (mode.kind == InitMode::Kind::Never) return;
  auto answer = [mode] {
    State& st = S();
    // A failure still raises the event, so subscribers have to ask IsInitialized to tell it from
    // success.
    st.initialized = mode.kind != InitMode::Kind::Fail;
    st.configuration.consentDialogState = st.options.consent;
    OnSdkInitializedEvent.Invoke(st.configuration);
  };
  Enqueue(answer, mode.kind == InitMode::Kind::After ? mode.seconds : 0.0);
}

bool MediationSdk::IsInitialized() { return S().initialized; }
SdkConfiguration MediationSdk::GetSdkConfiguration() { return S().configuration; }
void MediationSdk::SetHasUserConsent(bool consent) {
  // Memory is updated first, so the new value holds for this run even if the write fails.
  S().hasUserConsent = consent;
  StoreConsentFlag(consent);
}

bool MediationSdk::HasUserConsent() { return S().hasUserConsent.value_or(false); }
void MediationSdk::InitializeCrossPromo() {}

// The outcome is fixed at the time of the call, and the queued callback only reports it. Without a
// script entry each mode but None fills, including Fail, which concerns the display alone.
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
  State& s = S();
  ++s.rewardedLoads;
  ScriptedLoad load{s.options.ads != AdsMode::None, kNoFill, 0.0};
  if (!s.script.loads.empty()) {
    load = s.script.loads.front();
    s.script.loads.pop_front();
  }
  Enqueue(
      [adUnitId, load] {
        if (load.filled) {
          // Marked ready before the event, so a subscriber can already show the ad from inside its
          // callback.
          S().rewardedReady.insert(adUnitId);
          Rewarded.OnAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
        } else {
          Rewarded.OnAdLoadFailedEvent.Invoke(adUnitId, ErrorInfo{load.errorCode, "No fill"});
        }
      },
      load.delay);
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) { return S().rewardedReady.count(adUnitId) > 0; }

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
  State& s = S();
  AdInfo info = Info(adUnitId, placement);
  // Erasing is both the readiness test and the use of the ad: one load allows one show, even if
  // the display then fails. A show without a ready ad takes no script entry and records no
  // placement.
  if (!s.rewardedReady.erase(adUnitId)) {
    Enqueue([adUnitId, info] {
      Rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, ErrorInfo{kDisplayFailed, "No ad ready"}, info);
    });
    return;
  }
  s.shown.push_back(placement);
  AdsMode mode = s.options.ads;
  if (!s.script.shows.empty()) {
    mode = s.script.shows.front();
    s.script.shows.pop_front();
  }
  if (mode == AdsMode::Fail) {
    Enqueue([adUnitId, info] {
      Rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, ErrorInfo{kDisplayFailed, "Display failed"}, info);
    });
    return;
  }
  // These callbacks have no delay and are delivered in the order they are queued, so displayed
  // comes before revenue, and both come before reward and hidden.
  Enqueue([adUnitId, info] { Rewarded.OnAdDisplayedEvent.Invoke(adUnitId, info); });
  Enqueue([adUnitId, info] { Rewarded.OnAdRevenuePaidEvent.Invoke(adUnitId, info); });
  // From here the player's action replaces the difference between Complete and Close; Fail has
  // already returned above.
  if (DesktopOverlay()) {
    // With a window the player decides: watching to the end earns the reward, closing does not.
    RewardedVideoOverlay::Show([adUnitId, info](bool completed) {
      if (completed) Enqueue([adUnitId, info] { Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, Reward{}, info); });
      Enqueue([adUnitId, info] { Rewarded.OnAdHiddenEvent.Invoke(adUnitId, info); });
    });
    return;
  }
  // The reward always comes before the hide, which is what the game's callers rely on.
  if (mode == AdsMode::Complete)
    Enqueue([adUnitId, info] { Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, Reward{}, info); });
  Enqueue([adUnitId, info] { Rewarded.OnAdHiddenEvent.Invoke(adUnitId, info); });
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
  // Decided at the time of the call from the ads mode alone; the script's loads apply to rewarded
  // ads only.
  bool filled = S().options.ads != AdsMode::None;
  Enqueue([adUnitId, filled] {
    if (filled) {
      S().interstitialReady.insert(adUnitId);
      Interstitial.OnAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
    } else {
      Interstitial.OnAdLoadFailedEvent.Invoke(adUnitId, ErrorInfo{kNoFill, "No fill"});
    }
  });
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
  return S().interstitialReady.count(adUnitId) > 0;
}

// The unit is recorded at once, while the loaded event waits for the pump. Repeating a call adds
// no second record but does queue another event.
void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition) {
  S().banners.insert(adUnitId);
  Enqueue([adUnitId] { Banner.OnAdLoadedEvent.Invoke(adUnitId, Info(adUnitId)); });
}

void MediationSdk::SetBannerBackgroundColor(const std::string&, std::array<float, 4>) {}

// The default covers both variables not loaded yet and an unknown name. A known name with empty
// text gives that empty text, not the default.
std::string MediationSdk::GetVariable(const std::string& name, const std::string& defaultValue) {
  const auto& remote = S().remote;
  if (!remote) return defaultValue;
  auto it = remote->find(name);
  return it == remote->end() ? defaultValue : it->second;
}

void MediationSdk::Configure(const SdkOptions& options) { S().options = options; }
const SdkOptions& MediationSdk::Options() { return S().options; }
SdkScript& MediationSdk::Script() { return S().script; }
// Set before initialisation, these values keep remote-values.json from being read.
void MediationSdk::SetRemoteVariables(std::map<std::string, std::string> values) { S().remote = std::move(values); }

// Due entries are moved out before any is delivered, because a callback may enqueue more and so
// change the queue being walked. At time 11, entries due at 10, 12.5 and 10.5 yield the first and
// third, in queue order, and the second stays.
void MediationSdk::Pump() {
  // Only what is due now, oldest first; callbacks queued while delivering wait for the next pump.
  State& s = S();
  const double now = engine::Time::unscaledTimeAsDouble();
  std::deque<Pending> due;
  for (auto it = s.queue.begin(); it != s.queue.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = s.queue.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.deliver();
}

// Also allows InitializeSdk to run again. The files on disk are untouched, so the next start reads
// the stored consent and remote values once more, and a living pump object is reused.
void MediationSdk::Reset() {
  S() = State{};
  SetDesktopOverlay(false);
  OnSdkInitializedEvent.Clear();
  // The events are class statics outside State, so they have to be emptied separately.
  Rewarded = RewardedCallbacks{};
  Interstitial = InterstitialCallbacks{};
  Banner = BannerCallbacks{};
}

const std::string& MediationSdk::SdkKey() { return S().sdkKey; }
const std::string& MediationSdk::UserId() { return S().userId; }
bool MediationSdk::VerboseLogging() { return S().verbose; }
// Refers to the live list, whose contents change with InitializeSdk and Reset; copy it to keep a
// snapshot.
const std::vector<std::string>& MediationSdk::AdUnitIds() { return S().adUnitIds; }
int MediationSdk::RewardedLoadRequests() { return S().rewardedLoads; }
bool MediationSdk::BannerCreated(const std::string& adUnitId) { return S().banners.count(adUnitId) > 0; }
const std::vector<std::string>& MediationSdk::ShownPlacements() { return S().shown; }

}  // namespace platform::ads
