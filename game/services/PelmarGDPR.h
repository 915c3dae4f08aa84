#pragma once
// The publisher kit's consent module: turns the consent state the ad SDK reports into the stored
// consent answer, shows the consent view when consent applies and announces every change.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/services/PelmarSettings.h"
#include "platform/ads/ConsentStore.h"

namespace PelmarStudios::Suite {

class ViewHandlerGDPR;

class PelmarGDPR {
 public:
  enum class UserStatus { NotSet = 0, Applies = 1, DoesNotApply = 2, Unknown = 3 };

  struct GDPRSettings : IPelmarSettingsInfo {
    /// Resource path of the consent view's object template; empty: no view can be shown.
    std::string viewTemplate;
  };

  static inline engine::Event<> OnGDPRAppliesUnknown;
  static inline engine::Event<> OnCompleted;
  static inline engine::Event<> OnOpen;
  static inline engine::Event<> OnClosed;
  static inline engine::Event<> OnAnalyticsConsentUpdated;
  static inline engine::Event<> OnAdConsentUpdated;

  static inline std::shared_ptr<GDPRSettings> Settings;

  static bool CanShowGdpr() { return true; }
  static bool Completed();
  static bool AdConsentGranted();
  static bool AnalyticsConsentGranted();
  static UserStatus Status() { return status_; }
  /// The consent view exists and its object is active in the hierarchy.
  static bool Active();

  static void Initialize(UserStatus userStatus);
  /// Opens the consent view on page 0 when both consents are granted, else on page 1.
  static void Show();

  /// Each setter stores the record and raises its event only when the value changes.
  static void SetAnalyticsConsent(bool granted);
  static void SetAdConsent(bool granted);
  /// Marks the consent completed (once), then reports the view closed.
  static void CompleteAndClose();

  /// The consent view's handler, null until the view is made.
  static ViewHandlerGDPR* View() { return view_.get(); }

  /// Forgets status, view, cached record, settings and listeners (tests).
  static void Reset();

 private:
  static platform::ads::ConsentRecord& Record();
  static bool CreateView();

  static inline UserStatus status_ = UserStatus::NotSet;
  static inline std::optional<platform::ads::ConsentRecord> record_;
  static inline engine::Ref<ViewHandlerGDPR> view_;
};

}  // namespace PelmarStudios::Suite
