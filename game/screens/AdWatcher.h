#pragma once
// Base of the panels that buy something with a rewarded video: shows the video behind a full-screen
// input blocker, restarts an ad-not-ready notice when none can be shown, and turns the facade's two
// outcome events into exactly one hook call per video it started, ignoring other panels' videos.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {

class AdWatcher : public engine::Behaviour {
 public:
  static constexpr const char* RaycastBlockerPath = "Prefabs/UI/raycast-blocker";
  static constexpr const char* AdNotReadyPath = "Prefabs/UI/ad-not-ready-yet";

  /// Either may be set before the panel is enabled; a missing or destroyed one is made afresh.
  engine::Ref<engine::GameObject> raycastBlocker;
  engine::Ref<engine::GameObject> adNotReady;

  /// A video of this panel is under way (from its start until it is hidden).
  bool TrackingRewardedAd() const { return trackingRewardedAd; }
  /// The tracked video has been reported completed.
  bool RewardedAdRewardGranted() const { return rewardedAdRewardGranted; }

  AdWatcher();
  /// Subclasses that override it must call it, or the panel stops hearing the facade.
  void OnEnable() override;

 protected:
  /// Called once per video this panel started, when it is hidden; granted only if it completed.
  virtual void OnRewardedAdCompleted(bool rewardGranted) { (void)rewardGranted; }
  /// Starts a video under that placement, or shows the notice when none is ready; ignored while one runs.
  void ShowRewardedAd(const std::string& rvName);

 private:
  void Initialize();
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();

  bool trackingRewardedAd = false;
  bool rewardedAdRewardGranted = false;
};

}  // namespace Main::UIModule
