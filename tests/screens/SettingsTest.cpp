// The settings panel in the level's screen, pressed through the event system: the column with and
// without the consent button as the ad SDK answers, the haptics switch and its stored setting, the
// consent view's settings page, the publisher's links, and closing and the gear on the game's states.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/feedback/HapticsController.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/Settings.h"
#include "game/screens/SettingsButton.h"
#include "game/services/GDPRHelper.h"
#include "game/services/PelmarCore.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/MediationSdk.h"
#include "platform/haptics/Haptics.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace {

using engine::GameObject;
using Main::Haptics::HapticsController;
using Main::UIModule::ClickableElement;
using Main::UIModule::Settings;
using Main::UIModule::SettingsButton;
using PelmarStudios::Suite::PelmarCore;
using PelmarStudios::Suite::PelmarGDPR;
using PelmarStudios::Suite::SocialLinksSettings;
using platform::ads::ConsentDialogState;
using platform::ads::MediationSdk;
using screenstest::GameState;
using screenstest::Tap;

// Drives the settings panel of a built level, mostly by tapping its buttons, and checks the
// panel's state, the stored preference, the raised events and the log. A test that needs the panel
// to wake with certain static state, such as the SDK's answer or a stored setting, puts it in
// place before BuildLevel. Tap feedback is counted through a subscription that SetUp adds and
// TearDown removes. Tests that loop over cases call TearDown and then SetUp at the top of each
// round, which stays balanced with the pair the framework runs around the body.
class SettingsTest : public screenstest::LevelScreenTest {
 protected:
  void SetUp() override {
    LevelScreenTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    // The flag is static and outlives a level: left true, it would give the next panel the consent
    // button before its SDK answered. TearDown clears it again for whatever runs next.
    Settings::addGDPRButton = false;
    // Handlers are keyed by the fixture's address, so TearDown can remove this one without keeping
    // the lambda.
    ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  void TearDown() override {
    ClickableElement::OnClick.Remove(this);
    // The consent test's handler holds references to locals of its body, which are gone by now, so
    // it is dropped before the base class takes the level down.
    Settings::GDPRViewRequestedByUser.Remove(this);
    Settings::addGDPRButton = false;
    platform::haptics::Haptics::Reset();
    LevelScreenTest::TearDown();
  }

  // Needs a built level: Content(), Named() and Column() all go through this pointer.
  static Settings* Panel() { return Settings::Instance; }
  static GameObject* Content() { return Panel()->content; }
  // Hidden children are searched too, since the tests ask a consent button that is not showing for
  // its activeSelf. The first child with the name wins; null when there is none.
  static GameObject* Named(const std::string& name) {
    for (engine::Transform* t : Panel()->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  static GameObject* Gear() {
    // Inactive objects are included because the run hides the gear, and its activeSelf is read
    // after that.
    auto* button = engine::FindObjectOfType<SettingsButton>(true);
    return button ? &button->gameObject() : nullptr;
  }
  /// Opens the panel with the gear, as a player does.
  static void Open() {
    // A failed ASSERT returns from Open() alone: the test is marked as failed, but its body
    // carries on after the call.
    ASSERT_NE(Gear(), nullptr);
    Tap(*Gear());
    ASSERT_TRUE(Content()->activeSelf());
  }

  /// The column's buttons by name, top to bottom, each with its anchored height.
  static std::vector<std::pair<std::string, float>> Column() {
    std::vector<std::pair<std::string, float>> column;
    // Entries come out in list order, not sorted by height, so a button listed twice or out of
    // turn makes the comparison fail even when the heights are right.
    for (GameObject* go : Panel()->dynamicButtonObjects)
      column.emplace_back(go->name(), go->GetComponent<engine::RectTransform>()->anchoredPosition().y);
    return column;
  }

  // Calling SetUp again does not reset this, and the gear's tap inside Open() adds one, so
  // expected counts must allow for that tap.
  int clicks = 0;
};

// ---- The column and the consent button

TEST_F(SettingsTest, ColumnTakesTheConsentButtonOnlyWhenConsentApplies) {
  // When the SDK answers relative to the panel: before the level is built, after the panel is up,
  // or not at all.
  enum class Init { BeforeScene, WhilePanelExists, Never };
  struct Case {
    const char* name;
    ConsentDialogState consent;
    Init init;
    bool consentButton;
  };
  const Case cases[] = {
      {"initialised before the scene, applies", ConsentDialogState::Applies, Init::BeforeScene, true},
      {"initialised while the panel exists, applies", ConsentDialogState::Applies, Init::WhilePanelExists, true},
      {"initialised before the scene, does not apply", ConsentDialogState::DoesNotApply, Init::BeforeScene, false},
      {"initialised while the panel exists, unknown", ConsentDialogState::Unknown, Init::WhilePanelExists, false},
      {"never initialised", ConsentDialogState::Applies, Init::Never, false},
  };
  // The rows are 170 apart, so the consent button, when listed, lands one step below the links:
  // -540 - 170 = -710.
  const std::vector<std::pair<std::string, float>> without = {{"HapticsRow", -370.0f}, {"LinksRow", -540.0f}};
  std::vector<std::pair<std::string, float>> with = without;
  with.emplace_back("PrivacySettings", -710.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the previous round, or on the first one the framework's own SetUp, so that no case
    // inherits a level, an SDK answer or the static flag.
    TearDown();
    SetUp();
    Configure(WithConsent(c.consent));
    // No panel exists yet to hear this answer, so the button has to follow from what is already
    // known when the panel wakes.
    if (c.init == Init::BeforeScene) InitSdkNow();
    BuildLevel();
    ASSERT_NE(Panel(), nullptr);
    // Here the panel wakes without an answer and must start with the short column, then add the
    // button in response to the event.
    if (c.init == Init::WhilePanelExists) {
      EXPECT_FALSE(Named("PrivacySettings")->activeSelf()) << "before the SDK answers";
      EXPECT_EQ(Column(), without);
      InitSdkNow();
    }
    // In the never initialised case consent is configured as applying, yet the flag stays false:
    // the configuration counts only once the SDK has answered.
    EXPECT_EQ(Settings::addGDPRButton, c.consentButton);
    EXPECT_EQ(Named("PrivacySettings")->activeSelf(), c.consentButton);
    EXPECT_EQ(Column(), c.consentButton ? with : without);
  }
}

// Separates the static flag, which follows the latest answer, from the button of a live panel,
// which stays once it has been added.
TEST_F(SettingsTest, ConsentButtonIsListedOnceAndStaysForLaterLevels) {
  Configure(WithConsent(ConsentDialogState::Applies));
  InitSdkNow();
  BuildLevel();
  // A second answer of the SDK neither lists the button twice nor takes it away.
  platform::ads::SdkConfiguration other;
  other.consentDialogState = ConsentDialogState::DoesNotApply;
  MediationSdk::OnSdkInitializedEvent.Invoke(other);
  EXPECT_FALSE(Settings::addGDPRButton);
  EXPECT_TRUE(Named("PrivacySettings")->activeSelf());
  // Applies arrives for the second time on the same panel. Three entries, not four, show that the
  // button was not appended again.
  MediationSdk::OnSdkInitializedEvent.Invoke(platform::ads::SdkConfiguration{ConsentDialogState::Applies});
  ASSERT_EQ(Column().size(), 3u);
  EXPECT_EQ(Column()[2].first, "PrivacySettings");

  // The flag outlives the level: the next one shows the button before its SDK ever answers.
  ClearLevel();
  // Puts the SDK back to uninitialised while Settings::addGDPRButton keeps the true that the last
  // Applies answer gave it, so the flag is all that can bring the button back.
  Main::Services::ResetServices();
  BuildLevel();
  EXPECT_FALSE(MediationSdk::IsInitialized());
  EXPECT_TRUE(Named("PrivacySettings")->activeSelf());
  EXPECT_EQ(Column().back(), std::make_pair(std::string("PrivacySettings"), -710.0f));
}

TEST_F(SettingsTest, ConsentButtonOpensTheSettingsPageWithoutTapFeedback) {
  PelmarGDPR::Settings = std::make_shared<PelmarGDPR::GDPRSettings>();
  // The name must equal the one registered on the next line, as the view is made from the template
  // found under it.
  PelmarGDPR::Settings->viewTemplate = "Test/GDPRView";
  PelmarStudios::Suite::ViewHandlerGDPR::RegisterTemplate("Test/GDPRView");
  GameObject::Create("GDPRHelper")->AddComponent<GDPRHelper>();
  Configure(WithConsent(ConsentDialogState::Applies));
  InitSdkNow();
  BuildLevel();
  std::optional<int> pageWhenRaised;
  int raised = 0;
  Settings::GDPRViewRequestedByUser.Add(this, [&] {
    ++raised;
    // The page is read inside the handler because a check after the tap could not tell whether the
    // view was opened before or after the event. With no view it records -1; with no event the
    // optional stays empty.
    pageWhenRaised = PelmarGDPR::View() ? PelmarGDPR::View()->ActivePage() : -1;
  });
  Open();
  // Taken after Open(), whose tap on the gear already counted.
  const int clicksBefore = clicks;
  Tap(*Named("PrivacySettings"));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(pageWhenRaised, 2) << "the view is on its settings page before the event";
  EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
  EXPECT_EQ(clicks, clicksBefore);
}

// ---- The haptics switch

TEST_F(SettingsTest, PanelWakesWithThePictureOfTheStoredSetting) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool on;
  };
  const Case cases[] = {{"no key", std::nullopt, true}, {"stored off", 0, false}, {"stored on", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Written before the level is built, since the picture is chosen as the panel wakes. A missing
    // key must read as on, which is why the first case stores nothing.
    if (c.stored) engine::PlayerPrefs::SetInt("Haptics", *c.stored);
    BuildLevel();
    EXPECT_EQ(Panel()->hapticsImage->sprite(), c.on ? Panel()->hapticsEnabledSprite : Panel()->hapticsDisabledSprite);
  }
}

TEST_F(SettingsTest, SwitchTogglesTheStoredSettingAndThePictureFollows) {
  std::vector<bool> announced;
  // Subscribed before the level is built, so an announcement made while the panel wakes would be
  // recorded too and break the exact two-entry comparison at the end.
  HapticsController::HapticsStateUpdated.Add(this, [&](bool on) { announced.push_back(on); });
  BuildLevel();
  Open();
  Settings* panel = Panel();
  // With one sprite for both states the picture checks below would pass whatever the switch did.
  ASSERT_NE(panel->hapticsEnabledSprite, panel->hapticsDisabledSprite);
  struct Step {
    int stored;
    std::shared_ptr<engine::Sprite> picture;
  };
  // With no key stored the setting starts as on, so the first tap stores 0 and the second stores
  // 1.
  const Step steps[] = {{0, panel->hapticsDisabledSprite}, {1, panel->hapticsEnabledSprite}};
  int expectedClicks = clicks;
  for (const Step& step : steps) {
    Tap(*Named("HapticsToggle"));
    ++expectedClicks;
    engine::detail::PlayerPrefsForget();  // read back from the file: the setting was saved
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Haptics", -1), step.stored);
    EXPECT_EQ(panel->hapticsImage->sprite(), step.picture);
    EXPECT_EQ(clicks, expectedClicks);
  }
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Content()->activeSelf()) << "toggling leaves the panel open";
  // TearDown does not cover this event, and the handler writes to a local vector, so it has to go
  // before the body ends.
  HapticsController::HapticsStateUpdated.Remove(this);
}

// ---- Opening, closing and the gear

TEST_F(SettingsTest, GearOpensAndCloseButtonClosesWithTapFeedback) {
  BuildLevel();
  EXPECT_FALSE(Content()->activeSelf());
  EXPECT_FALSE(Panel()->IsOpen());
  Open();
  EXPECT_TRUE(Panel()->IsOpen());
  EXPECT_EQ(clicks, 1);
  Tap(*Named("Close"));
  EXPECT_FALSE(Content()->activeSelf());
  EXPECT_FALSE(Panel()->IsOpen());
  EXPECT_EQ(clicks, 2);
}

TEST_F(SettingsTest, AnyStateAnnouncementClosesThePanelAndOnlyTheRunRemovesTheGear) {
  struct Case {
    GameState state;
    bool gearStays;
  };
  const Case cases[] = {
      {GameState::PreGame, true}, {GameState::Game, false}, {GameState::Win, true}, {GameState::Lose, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    TearDown();
    SetUp();
    BuildLevel();
    Open();
    // Announced with the panel open, so that closing is a visible change. In each case the content
    // goes inactive while IsOpen() keeps the player's choice, and Game alone also hides the gear.
    controller->SetState(c.state);
    EXPECT_FALSE(Content()->activeSelf());
    EXPECT_TRUE(Panel()->IsOpen()) << "the announcement closes the view, not the player's choice";
    EXPECT_EQ(Gear()->activeSelf(), c.gearStays);
  }
}

// ---- The publisher's links

TEST_F(SettingsTest, EachLinkLogsItsOwnAddressFromTheKitsSettings) {
  // The kit has to be started before its context can be asked for the link settings.
  ASSERT_TRUE(PelmarCore::StartKit(PelmarCore::LoadContext()));
  auto links = PelmarCore::Context().GetSettings<SocialLinksSettings>();
  ASSERT_NE(links, nullptr);
  BuildLevel();
  Open();
  const std::pair<const char*, std::string> cases[] = {{"Facebook", links->facebook},
                                                       {"Twitter", links->twitter},
                                                       {"Instagram", links->instagram},
                                                       {"Youtube", links->youtube},
                                                       {"Website", links->website}};
  std::vector<std::string> seen;
  for (const auto& [button, address] : cases) {
    SCOPED_TRACE(button);
    ASSERT_FALSE(address.empty());
    // Were two addresses equal, a button wired to the wrong link could still log the expected
    // line.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), address), seen.end()) << "each link has an address of its own";
    seen.push_back(address);
    const int clicksBefore = clicks;
    Tap(*Named(button));
    EXPECT_EQ(LogCount("Open link: " + address), 1);
    // Link buttons, like the consent button, raise no tap feedback.
    EXPECT_EQ(clicks, clicksBefore);
  }
}

TEST_F(SettingsTest, LinkWithoutAnAddressOpensNothing) {
  PelmarStudios::Suite::PelmarCoreContext ctx;
  auto links = std::make_shared<SocialLinksSettings>();
  // Only the website is filled in, so the same context gives one link without an address and one
  // that works.
  links->website = "https://pelmarstudios.example/";
  ctx.settings.push_back(links);
  ASSERT_TRUE(PelmarCore::StartKit(ctx));
  BuildLevel();
  // Called directly rather than tapped, as the subject is the method's handling of a missing
  // address.
  Panel()->LoadSocialYoutube();
  EXPECT_EQ(LogCount("Open link:"), 0);
  EXPECT_TRUE(LogContains("no address set for the youtube link"));
  // Shows that the settings did reach the panel, so the silence above came from the missing
  // address and not from missing settings.
  Panel()->LoadSocialPelmarWebsite();
  EXPECT_EQ(LogCount("Open link: https://pelmarstudios.example/"), 1);
}

}  // namespace
