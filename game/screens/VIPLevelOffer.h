#pragma once
// The offer of a VIP level on every sixth standard level from level 5 while one is available: taking it
// costs a completed video and loads the VIP level at once, skipping closes it; either way it is used up
// until the next standard win. It stays up whatever the game state until taken or skipped.

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/content/levels/LevelType.h"
#include "game/screens/AdWatcher.h"

namespace Main::UIModule {

class VIPLevelOffer : public AdWatcher {
 public:
  static inline VIPLevelOffer* Instance = nullptr;
  static constexpr const char* Placement = "VIPLevelOffer";
  static constexpr int32_t FirstOfferedLevel = 5;
  static constexpr int32_t OfferInterval = 6;

  /// The panel's visible root; this object itself unless set.
  engine::Ref<engine::GameObject> content;

  bool IsActive() const;
  /// Whether the offer shows for that reached level in a level of that type, with a VIP level available.
  static bool Qualifies(int32_t levelReached, CoreModule::LevelType loadedLevelType);

  /// The take button's press.
  void ClaimOffer();
  /// The skip button's press.
  void SkipOffer();

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnRewardedAdCompleted(bool rewardGranted) override;
};

}  // namespace Main::UIModule
