#pragma once
// The pre-run settings panel: the haptics switch, the consent view's settings page (only for players
// consent rules apply to) and the publisher's five pages, whose addresses are the kit's settings. It
// closes on any game-state announcement; the consent button, once shown, stays.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace platform::ads {
struct SdkConfiguration;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class Settings : public ClickableElement {
 public:
  static inline Settings* Instance = nullptr;
  /// The player opened the consent view from this panel.
  static inline engine::Event<> GDPRViewRequestedByUser;
  /// Kept across level loads: a scene after the SDK came up shows the consent button at once.
  static inline bool addGDPRButton = false;

  /// The column of optional buttons starts here and steps down by ButtonSpacing.
  static constexpr float FirstButtonY = -370.0f;
  static constexpr float ButtonSpacing = 170.0f;

  engine::Ref<engine::GameObject> content;
  std::shared_ptr<engine::Sprite> hapticsEnabledSprite;
  std::shared_ptr<engine::Sprite> hapticsDisabledSprite;
  engine::Ref<engine::Image> hapticsImage;
  std::vector<engine::Ref<engine::GameObject>> dynamicButtonObjects;
  engine::Ref<engine::GameObject> gdprButtonObject;

  bool IsOpen() const { return isOpen_; }

  void Show();
  void Hide();
  void ToggleHaptics();
  /// Opens the consent view on its settings page; no tap feedback.
  void ShowGDPR();
  /// Each logs the address set for it (nothing is launched); no tap feedback.
  void LoadSocialFacebook();
  void LoadSocialTwitter();
  void LoadSocialInstagram();
  void LoadSocialYoutube();
  void LoadSocialPelmarWebsite();

  Settings();
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized(platform::ads::SdkConfiguration configuration);
  void OnGameStateUpdated(CoreModule::GameState state);
  void OnHapticsStateUpdated(bool enabled);
  void ShowHapticsState(bool enabled);
  void UpdateGDPRButton();
  void RepositionButtons();

  bool isOpen_ = false;
};

}  // namespace Main::UIModule
