// The consent and terms prompts as the player meets them: the terms window's rules across scene
// loads, the consent view's pages answered by taps through the frame loop, links, and the two small
// helpers that show an element once the ad SDK is up or focus an input field.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/save/RewardsInfo.h"
#include "game/services/EnabledDelayed.h"
#include "game/services/GDPRHelper.h"
#include "game/services/HandleTMPLinks.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/PromptUI.h"
#include "game/services/TOSHandler.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/ConsentStore.h"
#include "platform/ads/MediationSdk.h"
#include "services/ServicesTestFixture.h"

namespace {

using namespace PelmarStudios::Suite;
using engine::GameObject;
using engine::Vector2;

// Plays the consent and terms prompts as a user would: it builds them in scenes, taps screen
// points and runs frames, then checks what is visible, stored and logged. The fixture fixes the
// screen size, registers the consent view and a level scene that creates the terms window, and
// offers helpers that find a button by name and tap its centre. The link tests add a label whose
// glyph positions become tap points. Tests that loop over cases call TearDown and SetUp themselves
// when every case needs a fresh engine. The last tests cover two small components that act when
// they are enabled.
class PromptsTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A fixed size gives the same layout and therefore the same tap points on every machine.
    engine::Screen::SetSize(1080, 1920);
    PelmarGDPR::Settings = std::make_shared<PelmarGDPR::GDPRSettings>();
    PelmarGDPR::Settings->viewTemplate = "Test/GDPRView";
    ViewHandlerGDPR::RegisterTemplate("Test/GDPRView");
    // The scene's builder creates the terms window, so each LoadLevel brings a new one with its
    // start-up check.
    engine::SceneManager::RegisterScene(1, "Level", [] { TOSHandler::CreateTermsPrompt(); });
  }

  static void LoadLevel() {
    engine::SceneManager::LoadScene(1);
    engine::Engine::RunFrames(2);  // load at the end of one frame, Start before the next Update
  }
  // Returns a point in screen coordinates, as the input feed expects. The object must have a
  // RectTransform.
  static Vector2 Centre(const GameObject& go) {
    engine::Canvas::ForceUpdateCanvases();  // a view opened this frame is laid out when it draws
    return go.GetComponent<engine::RectTransform>()->ScreenRect().center();
  }
  // Press and release fall into separate frames, so the UI sees both states. A release fed in the
  // same frame could hide the press.
  static void Tap(Vector2 p) {
    engine::InputFeed::TouchDown(0, p);
    engine::Engine::RunFrame();
    engine::InputFeed::TouchUp(0);
    engine::Engine::RunFrame();
  }
  /// The active button of that name under root.
  static engine::Button* FindButton(const GameObject& root, const std::string& name) {
    // Only active buttons are found, so a button on a page that is not open gives null.
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  static void TapButton(const GameObject& root, const std::string& name) {
    // Looked up again for every tap, because the tap before may have switched pages and with them
    // the active buttons.
    engine::Button* b = FindButton(root, name);
    ASSERT_NE(b, nullptr) << "no active button " << name;
    Tap(Centre(b->gameObject()));
  }
  // Searches anew on each call, since a scene load replaces the window. Do not keep the returned
  // pointer across LoadLevel.
  static TOSHandler* Terms() {
    GameObject* go = GameObject::Find("TermsCanvas");
    return go ? go->GetComponent<TOSHandler>() : nullptr;
  }
};

// ---- Terms window

TEST_F(PromptsTest, TermsWindowShowsOnlyToCoinBuyersWithoutTheKey) {
  // An empty storedKey means that the key is absent, which is different from a stored 0.
  struct Case {
    const char* name;
    std::optional<int> storedKey;
    int coinPurchases;
    bool shows;
  };
  // The window needs both a coin purchase and a missing key. The stored 0 shows that the key's
  // presence decides and not its value.
  const std::vector<Case> cases = {
      {"fresh install", std::nullopt, 0, false},
      {"coin buyer, never asked", std::nullopt, 1, true},
      {"coin buyer, accepted", 255, 3, false},
      {"a stored 0 counts as present", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the key left by the case before, which would otherwise keep the window closed in
    // every later case.
    engine::PlayerPrefs::DeleteAll();
    if (c.storedKey) engine::PlayerPrefs::SetInt(TOSHandler::AcceptedKey, *c.storedKey);
    Main::CoreModule::RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(c.coinPurchases);
    // The flag is static and outlives the scene, so it is put back before the load that should set
    // it.
    TOSHandler::SetOnTOS(false);
    LoadLevel();
    TOSHandler* terms = Terms();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->firstWindow->activeInHierarchy(), c.shows);
    EXPECT_EQ(terms->background->activeInHierarchy(), c.shows);
    EXPECT_EQ(TOSHandler::OnTOS(), c.shows);
    // The fresh install gets the key on its first start; a shown window leaves it unset.
    int expectedKey = c.storedKey ? *c.storedKey : 255;
    // For a fresh install the key is missing before the load and present after it. For a buyer who
    // sees the window it stays missing until the window is closed.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(TOSHandler::AcceptedKey), !c.shows);
    if (!c.shows) {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(TOSHandler::AcceptedKey, -1), expectedKey);
    }
  }
}

TEST_F(PromptsTest, TermsWindowReturnsOnEveryLoadUntilItsCloseControlIsTapped) {
  Main::CoreModule::RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(1);
  // Loads twice without a tap, so the second window shows that merely displaying the first one did
  // not count as accepting.
  LoadLevel();
  LoadLevel();
  ASSERT_TRUE(Terms()->firstWindow->activeInHierarchy()) << "not accepted yet: the window comes back";
  EXPECT_TRUE(TOSHandler::OnTOS());

  TapButton(*Terms()->firstWindow, "Close");
  EXPECT_FALSE(Terms()->firstWindow->activeInHierarchy());
  EXPECT_FALSE(Terms()->background->activeInHierarchy());
  EXPECT_FALSE(TOSHandler::OnTOS());
  // Closing stores the same 255 that a fresh install gets, so the next load finds the key and
  // stays quiet.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TOSHandler::AcceptedKey), 255);

  LoadLevel();
  EXPECT_FALSE(Terms()->firstWindow->activeInHierarchy());
  EXPECT_FALSE(TOSHandler::OnTOS());
}

// ---- Links

class LinksTest : public PromptsTest {
 protected:
  /// A label with two links and a link handler, on an overlay canvas.
  HandleTMPLinks* MakeLabel(std::vector<HandleTMPLinks::LinkData> links) {
    // Taps are delivered through the event system, so it has to exist before the label is used.
    Main::Services::PromptUI::EnsureEventSystem();
    GameObject* canvas = GameObject::Create("Canvas");
    Main::Services::PromptUI::MakeCanvas(*canvas, 0);
    engine::Text* text = Main::Services::PromptUI::Label(
        *canvas, "Label", "See <link=a>first</link> or <link=b>second</link>", 40, Vector2(0, 0), Vector2(900, 100));
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The label must be a raycast target, otherwise a tap passes through it and never reaches the
    // link handler.
    text->SetRaycastTarget(true);
    auto* handler = text->gameObject().AddComponent<HandleTMPLinks>();
    handler->linksToOpen = std::move(links);
    // Glyph reads this pointer, so MakeLabel has to run first unless the test sets the label
    // itself.
    label = text;
    return handler;
  }
  /// Screen point of a glyph's centre.
  Vector2 Glyph(size_t i) {
    engine::Rect r = label->rectTransform().ScreenRect();
    // Cell rectangles are relative to the label, so the label's own screen origin is added to
    // them. The index must be smaller than the number of cells, as it is not checked here.
    engine::Rect c = label->ForceMeshUpdate().cells[i];
    return Vector2(r.x + c.center().x, r.y + c.center().y);
  }
  engine::Text* label = nullptr;
};

TEST_F(LinksTest, ATapOpensTheFirstListedAddressOfTheLinkUnderIt) {
  struct Case {
    const char* name;
    std::vector<HandleTMPLinks::LinkData> links;
    size_t glyph;  // "See first or second": 4 is in "first", 13 in "second", 0 is plain text
    std::string opened;
  };
  // The indexes count visible characters only, as the link tags take no cell. Where an id is
  // listed twice, the earlier entry decides.
  const std::vector<Case> cases = {
      {"first link", {{"a", "https://a.example"}, {"b", "https://b.example"}}, 4, "https://a.example"},
      {"second link", {{"a", "https://a.example"}, {"b", "https://b.example"}}, 13, "https://b.example"},
      {"beside the links", {{"a", "https://a.example"}}, 0, ""},
      {"id not listed", {{"a", "https://a.example"}}, 13, ""},
      {"repeated id: the first wins",
       {{"b", "https://one.example"}, {"b", "https://two.example"}},
       13,
       "https://one.example"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand so that no label, canvas or input state carries over between cases. The
    // framework's own pair still surrounds the whole test.
    TearDown();
    SetUp();
    HandleTMPLinks* handler = MakeLabel(c.links);
    engine::Engine::RunFrame();
    // Asks for the address without a tap first, so a wrong hit test can be told apart from a tap
    // that was not delivered.
    EXPECT_EQ(handler->UrlAt(Glyph(c.glyph)), c.opened);
    const int anyBefore = LogCount("Open link:");  // the log runs on across the cases
    const int thisBefore = c.opened.empty() ? 0 : LogCount("Open link: " + c.opened);
    Tap(Glyph(c.glyph));
    // A hit must log exactly one opened link and a miss none. Comparing differences keeps earlier
    // cases out of the count.
    EXPECT_EQ(LogCount("Open link:") - anyBefore, c.opened.empty() ? 0 : 1);
    if (!c.opened.empty()) {
      EXPECT_EQ(LogCount("Open link: " + c.opened) - thisBefore, 1);
    }
  }
}

TEST_F(LinksTest, TheTermsWindowsLinksOpenTheGamesAddresses) {
  Main::CoreModule::RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(1);
  LoadLevel();
  auto* links = Terms()->firstWindow->GetComponentInChildren<HandleTMPLinks>();
  ASSERT_NE(links, nullptr);
  // Borrows the window's own label so that Glyph computes points on it.
  label = links->lblLink.get();
  const std::vector<std::string>& ids = label->links();
  ASSERT_EQ(ids.size(), 2u);
  // Find a glyph in each link by hit-testing every glyph.
  std::vector<std::string> opened;
  for (size_t i = 0; i < label->ForceMeshUpdate().cells.size(); ++i) {
    std::string url = links->UrlAt(Glyph(i));
    // Neighbouring glyphs of one link give the same address, so an entry is added only when the
    // address changes. The list then holds one entry per link in reading order.
    if (!url.empty() && (opened.empty() || opened.back() != url)) opened.push_back(url);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{Main::Services::PromptUI::TermsOfServiceUrl,
                                              Main::Services::PromptUI::PrivacyPolicyUrl}));
}

// ---- Consent view

TEST_F(PromptsTest, ConsentPromptIsAnsweredByTapsThroughTheFrameLoop) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    bool analytics, ads;
  };
  // Both toggles start off, so saving the options page untouched refuses both consents, while
  // Accept on the first page grants both. Each toggle tap changes only its own answer.
  const std::vector<Case> cases = {
      {"accept at once", {"Accept"}, true, true},
      {"options, saved as shown", {"Options", "Save"}, false, false},
      {"options, ads on", {"Options", "AdsToggle", "Save"}, false, true},
      {"options, both on", {"Options", "AnalyticsToggle", "AdsToggle", "Save"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    int closed = 0;
    // Counts the closings, since a prompt that closed twice would also run its listeners twice.
    PelmarGDPR::OnClosed.Add(this, [&closed] { ++closed; });
    PelmarGDPR::Initialize(PelmarGDPR::UserStatus::Applies);
    ViewHandlerGDPR* view = PelmarGDPR::View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ActivePage(), 0);
    ASSERT_TRUE(GDPRHelper::GDPRPromptActive());
    for (const std::string& name : c.taps) {
      // The prompt has to stay up until the last tap. If an earlier tap closed it, the failure
      // names the step.
      ASSERT_TRUE(GDPRHelper::GDPRPromptActive()) << "before " << name;
      TapButton(view->gameObject(), name);
    }
    EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
    EXPECT_FALSE(GDPRHelper::GDPRPromptOrBannerActive());
    EXPECT_TRUE(PelmarGDPR::Completed());
    EXPECT_EQ(PelmarGDPR::AnalyticsConsentGranted(), c.analytics);
    EXPECT_EQ(PelmarGDPR::AdConsentGranted(), c.ads);
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(PromptsTest, ConsentViewIsATopmostCanvasKeptAcrossSceneLoads) {
  PelmarGDPR::Initialize(PelmarGDPR::UserStatus::Applies);
  Main::CoreModule::RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(1);
  // The terms window is created after the consent view, so the order on screen cannot simply
  // follow the order of creation.
  LoadLevel();
  ViewHandlerGDPR* view = PelmarGDPR::View();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
  auto* canvas = view->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  // The list of active canvases ends with the topmost one.
  EXPECT_EQ(engine::Canvas::ActiveCanvases().back(), canvas) << "the consent prompt sits above the terms window";
  // The prompt takes the tap meant for the terms window behind it.
  Tap(Centre(FindButton(*Terms()->firstWindow, "Close")->gameObject()));
  // The flag is still set, so the tap did not reach the terms window's close button.
  EXPECT_TRUE(TOSHandler::OnTOS());
}

TEST_F(PromptsTest, SettingsPageAndReminderBannerReopenTheChoices) {
  // Ads are refused in the stored answer, which is why the caption below starts as Off and one tap
  // turns the consent on.
  platform::ads::ConsentStore::Store({true, true, false});
  auto* helper = GameObject::Create("GDPRHelper")->AddComponent<GDPRHelper>();
  helper->Show(2);
  ViewHandlerGDPR* view = PelmarGDPR::View();
  ASSERT_EQ(view->ActivePage(), 2);
  EXPECT_EQ(Main::Services::PromptUI::Caption(*FindButton(view->gameObject(), "AdsToggle"))->text(),
            "Personalised ads: Off");
  TapButton(view->gameObject(), "AdsToggle");
  TapButton(view->gameObject(), "Save");
  EXPECT_TRUE(PelmarGDPR::AdConsentGranted());
  EXPECT_FALSE(GDPRHelper::GDPRPromptOrBannerActive());

  // Only the banner up: not the prompt; its button brings the choices page back.
  view->gameObject().SetActive(true);
  // The banner state is set up by hand: the view is active, its panels are hidden and only the
  // banner shows.
  view->Panels()->SetActive(false);
  view->ReminderBanner()->SetActive(true);
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
  TapButton(*view->ReminderBanner(), "Review");
  EXPECT_EQ(view->ActivePage(), 1);
  EXPECT_TRUE(GDPRHelper::GDPRPromptActive());
  // Opening the choices must also hide the banner, so the two are not shown together.
  EXPECT_FALSE(view->ReminderBanner()->activeSelf());
}

// ---- Small helpers

TEST_F(PromptsTest, EnabledDelayedShowsItsChildOnceTheSdkIsUp) {
  using platform::ads::InitMode;
  // The field upBeforeEnable says whether the SDK is started before the component is enabled or
  // after it.
  struct Case {
    const char* name;
    InitMode::Kind init;
    bool upBeforeEnable;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"SDK already up", InitMode::Kind::Now, true, true},
      {"SDK comes up later", InitMode::Kind::Now, false, true},
      {"SDK initialisation fails", InitMode::Kind::Fail, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Has to come before InitSdkNow, which starts the SDK with the configured outcome.
    Configure(
        With(platform::ads::AdsMode::Complete, platform::ads::ConsentDialogState::DoesNotApply, InitMode{c.init}));
    if (c.upBeforeEnable) InitSdkNow();
    GameObject* holder = GameObject::Create("Holder");
    // The holder stays inactive while the child and the component are added, so the component is
    // first enabled once everything is in place.
    holder->SetActive(false);
    GameObject* child = GameObject::Create("Child", &holder->transform());
    child->SetActive(false);
    holder->AddComponent<EnabledDelayed>();
    holder->SetActive(true);
    // Checked without running a frame: with the SDK already up the child shows at once, otherwise
    // it stays hidden.
    EXPECT_EQ(child->activeSelf(), c.upBeforeEnable);
    if (!c.upBeforeEnable) InitSdkNow();
    // A late success shows the child, while a failed initialisation leaves it hidden.
    EXPECT_EQ(child->activeSelf(), c.shown);
  }
}

TEST_F(PromptsTest, SelectInputOnEnableFocusesTheFieldEachTimeItShows) {
  Main::Services::PromptUI::EnsureEventSystem();
  GameObject* canvas = GameObject::Create("Canvas");
  Main::Services::PromptUI::MakeCanvas(*canvas, 0);
  engine::RectTransform* rt = Main::Services::PromptUI::Placed(*canvas, "Field", Vector2(0, 0), Vector2(600, 100));
  // Inactive while the components are added, so the focus cannot come from adding them.
  rt->gameObject().SetActive(false);
  auto* field = rt->gameObject().AddComponent<engine::InputField>();
  rt->gameObject().AddComponent<SelectInputOnEnable>();
  engine::Engine::RunFrame();
  rt->gameObject().SetActive(true);
  EXPECT_TRUE(field->isFocused());
  // Takes the focus away first, so the last check passes only if the second enable sets it again.
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  rt->gameObject().SetActive(false);
  rt->gameObject().SetActive(true);
  EXPECT_TRUE(field->isFocused());
}

}  // namespace
