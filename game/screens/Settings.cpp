/*
 * Drives the settings panel: opening and closing it, the haptics icon, the outside links and a
 * column of optional buttons. The haptics icon follows the controller's event, so it is not set by
 * the toggle itself. The consent button depends on a static flag that is filled from the ad SDK's
 * configuration, either in Awake when the SDK is already up or later from its initialization
 * event. Both paths end in UpdateGDPRButton, which adds the button to the column and lays the
 * column out again.
 */
#include "game/screens/Settings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/feedback/HapticsController.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/GDPRHelper.h"
#include "game/services/PelmarCore.h"
#include "game/services/PromptUI.h"
#include "platform/ads/MediationSdk.h"

namespace Main::UIModule {

namespace {

using Haptics::HapticsController;
using platform::ads::ConsentDialogState;
using platform::ads::MediationSdk;
using Links = PelmarStudios::Suite::SocialLinksSettings;

// The pointer to member picks which address to read, so the five link methods share one lookup and
// one check for missing settings or an empty address.
void OpenLink(const char* name, std::string Links::*address) {
  auto links = PelmarStudios::Suite::PelmarCore::Context().GetSettings<Links>();
  if (!links || ((*links).*address).empty()) {
    engine::Log::Warning(std::string("Settings: no address set for the ") + name + " link");
    return;
  }
  Services::PromptUI::OpenURL((*links).*address);
}

}  // namespace

Settings::Settings() {
  ListenWhileEnabled(MediationSdk::OnSdkInitializedEvent, &Settings::OnSdkInitialized);
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &Settings::OnGameStateUpdated);
  ListenWhileEnabled(HapticsController::HapticsStateUpdated, &Settings::OnHapticsStateUpdated);
}

void Settings::Awake() {
  // The event only reports changes, so the icon needs the current state once at the start.
  ShowHapticsState(HapticsController::HapticsEnabled());
  RepositionButtons();
  // The initialization event may have fired before this scene existed, so the configuration is
  // read directly in that case.
  if (MediationSdk::IsInitialized()) {
    addGDPRButton = MediationSdk::GetSdkConfiguration().consentDialogState == ConsentDialogState::Applies;
    UpdateGDPRButton();
  }
  // Covers an SDK that is not up yet: a flag kept from an earlier scene still shows the button.
  UpdateGDPRButton();
  // The panel is published last, once its icon and buttons are set up.
  Instance = this;
}

void Settings::OnDestroy() { ReleaseInstance(this, Instance); }

void Settings::Show() {
  if (content) content->SetActive(true);
  isOpen_ = true;
  SendInteractionFeedback();
}

void Settings::Hide() {
  if (content) content->SetActive(false);
  isOpen_ = false;
  SendInteractionFeedback();
}

void Settings::ToggleHaptics() {
  // The icon is not touched here; it changes when HapticsStateUpdated comes back through
  // OnHapticsStateUpdated.
  HapticsController::ToggleHaptics();
  SendInteractionFeedback();
}

void Settings::ShowGDPR() {
  if (GDPRHelper::Instance) GDPRHelper::Instance->Show(2);
  else engine::Log::Warning("Settings: no consent helper to show the consent view");
  GDPRViewRequestedByUser.Invoke();
}

void Settings::LoadSocialFacebook() { OpenLink("facebook", &Links::facebook); }
void Settings::LoadSocialTwitter() { OpenLink("twitter", &Links::twitter); }
void Settings::LoadSocialInstagram() { OpenLink("instagram", &Links::instagram); }
void Settings::LoadSocialYoutube() { OpenLink("youtube", &Links::youtube); }
void Settings::LoadSocialPelmarWebsite() { OpenLink("website", &Links::website); }

void Settings::OnSdkInitialized(platform::ads::SdkConfiguration configuration) {
  addGDPRButton = configuration.consentDialogState == ConsentDialogState::Applies;
  UpdateGDPRButton();
}

// Closes without touching IsOpen: the announcement is the game's, not the player's.
void Settings::OnGameStateUpdated(CoreModule::GameState) {
  if (content) content->SetActive(false);
}

void Settings::OnHapticsStateUpdated(bool enabled) { ShowHapticsState(enabled); }

void Settings::ShowHapticsState(bool enabled) {
  if (hapticsImage) hapticsImage->SetSprite(enabled ? hapticsEnabledSprite : hapticsDisabledSprite);
}

void Settings::UpdateGDPRButton() {
  // The button is only ever added here: a false flag does not hide one that is already showing.
  if (addGDPRButton && gdprButtonObject) {
    const engine::GameObject* button = gdprButtonObject;
    // This method can run several times in a scene, and a second entry for the same button would
    // take up another slot and move it down.
    const bool listed = std::any_of(dynamicButtonObjects.begin(), dynamicButtonObjects.end(),
                                    [button](const engine::Ref<engine::GameObject>& b) { return b.get() == button; });
    if (!listed) dynamicButtonObjects.push_back(gdprButtonObject);
    gdprButtonObject->SetActive(true);
  }
  RepositionButtons();
}

void Settings::RepositionButtons() {
  for (size_t i = 0; i < dynamicButtonObjects.size(); ++i) {
    engine::GameObject* button = dynamicButtonObjects[i];
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    // The list index sets the height: the first three buttons sit at -370, -540 and -710. A null
    // entry is skipped but still keeps its slot.
    if (rect) rect->SetAnchoredPosition(engine::Vector2(0.0f, FirstButtonY - ButtonSpacing * static_cast<float>(i)));
  }
}

}  // namespace Main::UIModule
