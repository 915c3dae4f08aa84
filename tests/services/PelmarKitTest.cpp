// The publisher kit: consent module rules, consent view pages, settings lookup, kit log and start-up.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/services/GDPRHelper.h"
#include "game/services/MAXHandler.h"
#include "game/services/PelmarCore.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/ConsentStore.h"
#include "services/ServicesTestFixture.h"

namespace {

using namespace PelmarStudios::Suite;
using Status = PelmarGDPR::UserStatus;

// Tests the publisher kit in parts: the consent module and its view, settings lookup by type, the
// kit log's level filter and the start-up from a settings file. The consent fixture supplies
// settings with a registered view template and records the module's events in order, and Restart
// imitates a new run of the program while keeping the stored answer. The other groups set the
// kit's settings themselves or load them. Several of these settings are static, so tests replace
// or reset them instead of relying on what an earlier test left.
class PelmarGDPRTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    EnableKitLog();
    PelmarGDPR::Settings = std::make_shared<PelmarGDPR::GDPRSettings>();
    // The name must match the registered template, because without a template Show creates no
    // view.
    PelmarGDPR::Settings->viewTemplate = "Test/GDPRView";
    ViewHandlerGDPR::RegisterTemplate("Test/GDPRView");
    // The tests compare the exact sequence: ad consent first, then completion, then closing.
    PelmarGDPR::OnAdConsentUpdated.Add(this, [this] { order.push_back("AdConsent"); });
    PelmarGDPR::OnCompleted.Add(this, [this] { order.push_back("Completed"); });
    PelmarGDPR::OnClosed.Add(this, [this] { order.push_back("Closed"); });
  }
  /// A new run of the program: the stored answer is read again, the view is gone.
  void Restart() {
    engine::Engine::Shutdown();
    engine::Engine::Init();
    // Held in a local so that the same settings can be put back after Reset.
    auto settings = PelmarGDPR::Settings;
    PelmarGDPR::Reset();
    PelmarGDPR::Settings = settings;
    // Forgets the events of the run before, so the list holds only what happens after the restart.
    order.clear();
    PelmarGDPR::OnClosed.Add(this, [this] { order.push_back("Closed"); });
  }
  std::vector<std::string> order;
};

// Where consent does not apply, it counts as granted and no view is built. The second run finds
// that answer stored and only closes.
TEST_F(PelmarGDPRTest, DoesNotApplyGrantsCompletesAndClosesAtOnce) {
  PelmarGDPR::Initialize(Status::DoesNotApply);
  EXPECT_EQ(order, (std::vector<std::string>{"AdConsent", "Completed", "Closed"}));
  EXPECT_TRUE(PelmarGDPR::Completed());
  EXPECT_TRUE(PelmarGDPR::AdConsentGranted());
  EXPECT_EQ(PelmarGDPR::View(), nullptr);
  Restart();
  PelmarGDPR::Initialize(Status::DoesNotApply);
  EXPECT_EQ(order, std::vector<std::string>{"Closed"}) << "nothing changed on the second run";
}

// Unknown is remembered as the status but decides nothing: no event, no view and no stored
// completion.
TEST_F(PelmarGDPRTest, UnknownShowsNothingAndDoesNotClose) {
  PelmarGDPR::Initialize(Status::Unknown);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(PelmarGDPR::View(), nullptr);
  EXPECT_EQ(PelmarGDPR::Status(), Status::Unknown);
}

TEST_F(PelmarGDPRTest, AppliesPromptsUntilAcceptedAndTheAnswerSurvivesARestart) {
  PelmarGDPR::Initialize(Status::Applies);
  ASSERT_NE(PelmarGDPR::View(), nullptr);
  EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
  EXPECT_EQ(PelmarGDPR::View()->ActivePage(), 0);
  EXPECT_EQ(PelmarGDPR::View()->gameObject().scene(), -1) << "the view must survive scene loads";
  EXPECT_FALSE(PelmarGDPR::Completed());

  PelmarGDPR::View()->Accept(true, true);
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
  EXPECT_EQ(order, (std::vector<std::string>{"AdConsent", "Completed", "Closed"}));

  Restart();
  // Checked before Initialize, so the completed state can come only from the store.
  EXPECT_TRUE(PelmarGDPR::Completed());
  PelmarGDPR::Initialize(Status::Applies);
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive()) << "an accepted consent is not asked again";
}

TEST_F(PelmarGDPRTest, ADeclinedConsentIsAskedAgainAtTheNextStart) {
  PelmarGDPR::Initialize(Status::Applies);
  // One refused consent is enough to bring the prompt back at the next start, although the answer
  // itself was stored.
  PelmarGDPR::View()->Accept(true, false);
  Restart();
  PelmarGDPR::Initialize(Status::Applies);
  EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
}

TEST_F(PelmarGDPRTest, HelperShowOpensTheRequestedPage) {
  struct Case {
    bool granted;
    std::optional<int> prompt;
    int expectedPage;
  };
  // Without a requested page, a granted consent opens page 0 and a refused one page 1. An explicit
  // 2 wins over that choice.
  for (Case c : {Case{true, std::nullopt, 0}, {false, std::nullopt, 1}, {false, 2, 2}}) {
    // Each pass starts without a view and without cached answers, and its own answer is stored
    // before Show is called.
    Restart();
    platform::ads::ConsentStore::Store({true, c.granted, c.granted});
    auto* helper = engine::GameObject::Create("GDPRHelper")->AddComponent<GDPRHelper>();
    helper->Show(c.prompt);
    ASSERT_NE(PelmarGDPR::View(), nullptr);
    EXPECT_EQ(PelmarGDPR::View()->ActivePage(), c.expectedPage);
    EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
    // Cleared by hand so that no pointer to this helper remains when the next Restart shuts the
    // engine down.
    GDPRHelper::Instance = nullptr;
  }
}

// The prompt check looks for the panels, the wider check also accepts the banner. Code that should
// wait for either has to ask the second one.
TEST_F(PelmarGDPRTest, OnlyTheBannerShowingIsNotThePrompt) {
  PelmarGDPR::Initialize(Status::Applies);
  ViewHandlerGDPR* view = PelmarGDPR::View();
  view->Panels()->SetActive(false);
  view->ReminderBanner()->SetActive(true);
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
  EXPECT_TRUE(GDPRHelper::GDPRPromptOrBannerActive());
}

TEST_F(PelmarGDPRTest, MissingSettingsOrTemplateShowNothing) {
  // Settings exist here but name no template, so Show logs the reason and leaves View null.
  PelmarGDPR::Settings->viewTemplate.clear();
  PelmarGDPR::Show();
  EXPECT_EQ(PelmarGDPR::View(), nullptr);
  EXPECT_TRUE(LogContains("No consent view template found"));
  PelmarGDPR::Settings.reset();
  // DoesNotApply normally completes at once, but without settings the call ends before it even
  // records the status.
  PelmarGDPR::Initialize(Status::DoesNotApply);
  EXPECT_TRUE(LogContains("GDPR Settings missing!"));
  EXPECT_EQ(PelmarGDPR::Status(), Status::NotSet);
}

// The context holds only a Derived. Asking for Base gives null although a Derived is a Base, so a
// settings record is found only under its own exact type.
TEST(PelmarCoreContextTest, GetSettingsMatchesTheExactType) {
  struct Base : IPelmarSettingsInfo {};
  struct Derived : Base {};
  PelmarCoreContext ctx;
  auto derived = std::make_shared<Derived>();
  ctx.settings = {derived};
  EXPECT_EQ(ctx.GetSettings<Base>(), nullptr);
  EXPECT_EQ(ctx.GetSettings<Derived>(), derived);
  EXPECT_EQ(ctx.GetSettings<PelmarDebug::PelmarDebugSettings>(), nullptr);
}

class PelmarDebugTest : public servicestest::ServicesTest {};

TEST_F(PelmarDebugTest, LogsOnlyUpToTheConfiguredLevel) {
  using L = PelmarDebug::DebugLogLevel;
  struct Case {
    L configured, message;
    bool printed;
  };
  // A message is printed when its level does not exceed the configured one: Default hides Verbose,
  // and None hides even Warn.
  for (Case c : {Case{L::Verbose, L::Verbose, true},
                 {L::Default, L::Verbose, false},
                 {L::Default, L::Default, true},
                 {L::None, L::Warn, false}}) {
    // The text is the same in all cases, so a line left from the case before would count as
    // printed.
    log_.clear();
    PelmarDebug::Settings = std::make_shared<PelmarDebug::PelmarDebugSettings>();
    PelmarDebug::Settings->debugLogLevel = c.configured;
    PelmarDebug::Log("kit line", c.message);
    EXPECT_EQ(LogContains("kit line"), c.printed);
  }
  // With no settings object, Log must return without printing.
  PelmarDebug::Settings.reset();
  log_.clear();
  PelmarDebug::Log("kit line", L::None);
  EXPECT_FALSE(LogContains("kit line"));
}

class PelmarCoreTest : public servicestest::ServicesTest {};

TEST_F(PelmarCoreTest, TheShippedSettingsFileStartsTheAdModuleOnce) {
  PelmarCoreContext ctx = PelmarCore::LoadContext();
  auto max = ctx.GetSettings<MAXHandler::ApplovinMaxSettings>();
  // Stops the test before the pointer is dereferenced below.
  ASSERT_NE(max, nullptr);
  EXPECT_FALSE(max->rewardedAdUnitIdAndroid.empty());
  ASSERT_NE(ctx.GetSettings<PrivacyLinksSettings>(), nullptr);
  EXPECT_EQ(ctx.GetSettings<PrivacyLinksSettings>()->entries.size(), 16u);

  ASSERT_TRUE(PelmarCore::StartKit(ctx));
  // The second start is refused and reports false, so a caller can tell whether it was the one
  // that started the kit.
  EXPECT_FALSE(PelmarCore::StartKit(ctx));
  ASSERT_NE(MAXHandler::Instance, nullptr);
  EXPECT_EQ(MAXHandler::Instance->GetPrivacyLinks().size(), 16u);
  EXPECT_EQ(platform::ads::MediationSdk::AdUnitIds().size(), 6u);
  // The order of the ids matters too: the rewarded unit comes first of the six.
  EXPECT_EQ(platform::ads::MediationSdk::AdUnitIds()[0], max->rewardedAdUnitIdAndroid);
  EXPECT_FALSE(platform::ads::MediationSdk::VerboseLogging());
}

// A file that cannot be loaded still yields a settings record, only with empty ids, so callers get
// an object and not null.
TEST_F(PelmarCoreTest, AMissingSettingsFileStartsWithoutIds) {
  PelmarCoreContext ctx = PelmarCore::LoadContext("Settings/NoSuchFile");
  EXPECT_TRUE(LogContains("Publisher kit settings unusable"));
  auto max = ctx.GetSettings<MAXHandler::ApplovinMaxSettings>();
  ASSERT_NE(max, nullptr);
  EXPECT_TRUE(max->sdkKey.empty());
  EXPECT_TRUE(max->rewardedAdUnitIdAndroid.empty());
}

TEST(MAXHandlerSettingsTest, ApplySettingsRefusesAnotherRecordType) {
  MAXHandler module;
  auto mine = std::make_shared<MAXHandler::ApplovinMaxSettings>();
  mine->sdkKey = "k";
  ASSERT_TRUE(module.ApplySettings(mine));
  // A record of another type is refused and the one applied before stays in place.
  EXPECT_FALSE(module.ApplySettings(std::make_shared<PelmarDebug::PelmarDebugSettings>()));
  EXPECT_EQ(module.GetSettings(), mine);
  module.ApplySettings(nullptr);
  EXPECT_NE(module.GetSettings(), nullptr);
  // The settings pointer is static, so without this the key "k" would still be there for tests
  // that run later in the process.
  MAXHandler::_settings = std::make_shared<MAXHandler::ApplovinMaxSettings>();
}

}  // namespace
