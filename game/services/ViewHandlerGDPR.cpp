/*
 * Builds the consent view in code and turns the player's taps into stored consent.
 * RegisterTemplate lays out the pages and banner and binds their buttons to a ViewHandlerGDPR;
 * OnGameStart then hides the view or opens the question page. ShowPrompt copies the stored
 * consents into a pending pair, the toggles change only that pair, and Save passes it to Accept,
 * which hands the answer to PelmarGDPR. Panels, banner and pages are found by child position, so
 * the order in which they are created matters.
 */
#include "game/services/ViewHandlerGDPR.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/services/HandleTMPLinks.h"
#include "game/services/PelmarDebug.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/PromptUI.h"

namespace PelmarStudios::Suite {
namespace {

namespace ui = Main::Services::PromptUI;

// The numbers are child positions under the panels: RegisterTemplate fills pages by index and the
// buttons call ShowPrompt with the same numbers. A new page needs its own builder call there.
constexpr int kPages = 3;  // 0 the first question, 1 the choices, 2 the settings page
const engine::Color kGreen(0.2f, 0.65f, 0.35f, 1.0f);
const engine::Color kGrey(0.45f, 0.45f, 0.5f, 1.0f);
const engine::Color kBlue(0.25f, 0.45f, 0.8f, 1.0f);

// Wraps words in colour and link tags. The id must be one of the keys LinkedBody registers,
// privacy or terms; Linked("terms", "Terms of Service") shows the three words in the link colour
// and reports the id terms when tapped.
std::string Linked(const std::string& id, const std::string& words) {
  return std::string("<color=") + ui::LinkColor + "><link=" + id + ">" + words + "</link></color>";
}

/// A page body whose privacy and terms links open their addresses.
void LinkedBody(engine::GameObject& window, const std::string& text, engine::Vector2 pos, engine::Vector2 size) {
  engine::Text* body = ui::Label(window, "Body", text, 42, pos, size);
  // The text must be a raycast target for taps to reach its links.
  body->SetRaycastTarget(true);
  auto* links = body->gameObject().AddComponent<HandleTMPLinks>();
  links->linksToOpen = {{"privacy", ui::PrivacyPolicyUrl}, {"terms", ui::TermsOfServiceUrl}};
}

template <class F>
void OnClick(engine::Button* button, ViewHandlerGDPR* key, F f) {
  // The view is passed as the subscription's key, and the callbacks capture the same pointer, so
  // they rely on the view existing whenever a button fires.
  button->onClick.Add(key, std::move(f));
}

/// Page 0: the first question, answered with one tap or taken to the choices.
void QuestionPage(engine::GameObject& page, ViewHandlerGDPR* view) {
  engine::GameObject& w = ui::Window(page, "Window", engine::Vector2(940, 1000))->gameObject();
  ui::Label(w, "Title", "Your privacy", 64, engine::Vector2(0, 390), engine::Vector2(860, 100));
  LinkedBody(w,
             "We and our partners use data from this device to show ads and to improve the game. See our " +
                 Linked("privacy", "Privacy Policy") + " and " + Linked("terms", "Terms of Service") + ".",
             engine::Vector2(0, 90), engine::Vector2(840, 440));
  // Grants both consents directly and bypasses the pending pair, whatever the toggles on the other
  // pages say.
  OnClick(ui::LabelledButton(w, "Accept", "Accept", engine::Vector2(0, -230), engine::Vector2(600, 140), kGreen), view,
          [view] { view->Accept(true, true); });
  OnClick(ui::LabelledButton(w, "Options", "Options", engine::Vector2(0, -400), engine::Vector2(600, 120), kGrey), view,
          [view] { view->ShowPrompt(1); });
}

/// Pages 1 and 2: one toggle per consent and a save button.
void ChoicesPage(engine::GameObject& page, ViewHandlerGDPR* view, const std::string& title, const std::string& text) {
  engine::GameObject& w = ui::Window(page, "Window", engine::Vector2(940, 1100))->gameObject();
  ui::Label(w, "Title", title, 64, engine::Vector2(0, 440), engine::Vector2(860, 100));
  LinkedBody(w, text + " " + Linked("privacy", "Privacy Policy"), engine::Vector2(0, 220), engine::Vector2(840, 300));
  // The toggles start with empty captions. RefreshToggles finds them by the object names
  // AnalyticsToggle and AdsToggle and writes the text, so renaming one here without changing it
  // there leaves the button blank.
  OnClick(ui::LabelledButton(w, "AnalyticsToggle", "", engine::Vector2(0, -20), engine::Vector2(760, 130), kBlue), view,
          [view] { view->ToggleAnalytics(); });
  OnClick(ui::LabelledButton(w, "AdsToggle", "", engine::Vector2(0, -180), engine::Vector2(760, 130), kBlue), view,
          [view] { view->ToggleAds(); });
  OnClick(ui::LabelledButton(w, "Save", "Save", engine::Vector2(0, -400), engine::Vector2(600, 140), kGreen), view,
          [view] { view->Save(); });
}

/// The banner that stays when the prompt is put away; a tap brings the choices back.
void BuildReminderBanner(engine::GameObject& banner, ViewHandlerGDPR* view) {
  auto* image = banner.AddComponent<engine::Image>();
  image->SetColor(engine::Color(0.1f, 0.1f, 0.15f, 0.9f));
  ui::Label(banner, "Text", "Review your privacy choices", 40, engine::Vector2(-120, 0), engine::Vector2(700, 120))
      ->SetColor(engine::Color::white);
  OnClick(ui::LabelledButton(banner, "Review", "Review", engine::Vector2(370, 0), engine::Vector2(260, 110), kBlue),
          view, [view] { view->ShowPrompt(1); });
}

}  // namespace

// Stores a builder that runs on the object it is given. Panels must be created before the banner,
// because Panels() takes child 0 of the root and ReminderBanner() takes child 1.
void ViewHandlerGDPR::RegisterTemplate(const std::string& path) {
  engine::Resources::RegisterPrefab(path, [](engine::GameObject& root) {
    root.SetName("GDPRView");
    ui::EnsureEventSystem();
    ui::MakeCanvas(root, SortingOrder);
    auto* view = root.AddComponent<ViewHandlerGDPR>();
    // The pages are the panels' only children, so the dimmed backdrop is the panels' own image.
    engine::GameObject& panels = ui::Stretched(root, "Panels")->gameObject();
    panels.AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    std::vector<engine::GameObject*> pages;
    // Creation order sets the page number: Page0 becomes pages_[0], and so on. Anything else added
    // under the panels would be counted as a page too.
    for (int i = 0; i < kPages; ++i) pages.push_back(&ui::Stretched(panels, "Page" + std::to_string(i))->gameObject());
    QuestionPage(*pages[0], view);
    ChoicesPage(*pages[1], view, "Your choices",
                "Choose what this device may share. You can change it later in Settings.");
    ChoicesPage(*pages[2], view, "Privacy settings", "Your current choices, which you may change at any time.");
    engine::GameObject& banner =
        ui::Placed(root, "ReminderBanner", engine::Vector2(0, 90), engine::Vector2(1000, 150), engine::Vector2(0.5f, 0))
            ->gameObject();
    BuildReminderBanner(banner, view);
    banner.SetActive(false);
    // Comes last because Prepare collects the pages that exist at that moment.
    view->Prepare();
  });
}

// Gives null while the root has no children, so callers test the result before using it.
engine::GameObject* ViewHandlerGDPR::Panels() const {
  const auto& children = transform().children();
  return children.empty() ? nullptr : &children[0]->gameObject();
}

// Needs two children, since the banner is the second; with only the panels present it gives null.
engine::GameObject* ViewHandlerGDPR::ReminderBanner() const {
  const auto& children = transform().children();
  return children.size() < 2 ? nullptr : &children[1]->gameObject();
}

// Rebuilds the page list from the panels' children. Clearing first keeps repeated calls, one per
// ShowPrompt, from listing a page twice. The pointers are not owned; the pages belong to the
// scene.
void ViewHandlerGDPR::Prepare() {
  pages_.clear();
  if (engine::GameObject* panels = Panels())
    for (engine::Transform* page : panels->transform().children()) pages_.push_back(&page->gameObject());
}

void ViewHandlerGDPR::OnGameStart() {
  bool completed = PelmarGDPR::Completed();
  bool analytics = PelmarGDPR::AnalyticsConsentGranted();
  bool ads = PelmarGDPR::AdConsentGranted();
  auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
  PelmarDebug::Log("[GDPR] OnGameStart :: Completed = " + flag(completed) +
                   " :: AnalyticsConsentGranted = " + flag(analytics) + " :: AdConsentGranted = " + flag(ads));
  // All three must hold to skip the question. A completed answer with analytics granted but ads
  // refused still leads to page 0.
  if (completed && analytics && ads) {
    Hide();
    return;
  }
  ShowPrompt(0);
}

// Reloads the page list, switches pages, resets the pending pair and only then makes the view
// visible. A page number outside 0 to PageCount() - 1 is logged and leaves the pages' active flags
// alone, but the remaining steps still run.
void ViewHandlerGDPR::ShowPrompt(int prompt) {
  Prepare();
  if (prompt < 0 || prompt >= PageCount()) {
    engine::Log::Warning("[GDPR] No prompt page " + std::to_string(prompt));
  } else {
    for (int i = 0; i < PageCount(); ++i) pages_[i]->SetActive(i == prompt);
  }
  // Starting again from the stored consents drops any toggles the player flipped but did not save.
  pendingAnalytics_ = PelmarGDPR::AnalyticsConsentGranted();
  pendingAds_ = PelmarGDPR::AdConsentGranted();
  RefreshToggles();
  if (engine::GameObject* panels = Panels()) panels->SetActive(true);
  if (engine::GameObject* banner = ReminderBanner()) banner->SetActive(false);
  gameObject().SetActive(true);
  PelmarDebug::Log("[GDPR] Show Prompt - " + std::to_string(prompt));
}

// Deactivates the whole view object, so the reminder banner disappears along with the pages.
void ViewHandlerGDPR::Hide() { gameObject().SetActive(false); }

// Both answers are handed to PelmarGDPR before CompleteAndClose, so completion never runs ahead of
// the consents it belongs to.
void ViewHandlerGDPR::Accept(bool analytics, bool ads) {
  PelmarGDPR::SetAnalyticsConsent(analytics);
  PelmarGDPR::SetAdConsent(ads);
  Hide();
  PelmarGDPR::CompleteAndClose();
}

// Changes the pending value and the captions only; PelmarGDPR hears nothing until Save.
void ViewHandlerGDPR::ToggleAnalytics() {
  pendingAnalytics_ = !pendingAnalytics_;
  RefreshToggles();
}

void ViewHandlerGDPR::ToggleAds() {
  pendingAds_ = !pendingAds_;
  RefreshToggles();
}

void ViewHandlerGDPR::Save() { Accept(pendingAnalytics_, pendingAds_); }

// Goes through every page, not just the active one, because both choices pages have toggles with
// the same names and show the same pending pair. The question page has no button of either name
// and stays as it is.
void ViewHandlerGDPR::RefreshToggles() {
  auto onOff = [](bool b) { return std::string(b ? "On" : "Off"); };
  for (engine::GameObject* page : pages_) {
    for (engine::Button* button : page->GetComponentsInChildren<engine::Button>(true)) {
      const std::string& name = button->gameObject().name();
      if (name == "AnalyticsToggle")
        Main::Services::PromptUI::Caption(*button)->SetText("Analytics: " + onOff(pendingAnalytics_));
      if (name == "AdsToggle")
        Main::Services::PromptUI::Caption(*button)->SetText("Personalised ads: " + onOff(pendingAds_));
    }
  }
}

// Looks at each page's own active flag, not at whether the view is visible, so after Hide it still
// gives the page chosen last. The lowest active index wins.
int ViewHandlerGDPR::ActivePage() const {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i]->activeSelf()) return i;
  return -1;
}

}  // namespace PelmarStudios::Suite
