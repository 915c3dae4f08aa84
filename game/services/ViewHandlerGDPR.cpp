#include "game/services/ViewHandlerGDPR.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/services/PelmarDebug.h"
#include "game/services/PelmarGDPR.h"

namespace PelmarStudios::Suite {
namespace {
constexpr int kPages = 3;  // 0 the first question, 1 the choices, 2 the settings page
}

void ViewHandlerGDPR::RegisterTemplate(const std::string& path) {
  engine::Resources::RegisterPrefab(path, [](engine::GameObject& root) {
    root.SetName("GDPRView");
    engine::GameObject* panels = engine::GameObject::Create("Panels", &root.transform());
    for (int i = 0; i < kPages; ++i) engine::GameObject::Create("Page" + std::to_string(i), &panels->transform());
    engine::GameObject::Create("ReminderBanner", &root.transform())->SetActive(false);
    root.AddComponent<ViewHandlerGDPR>()->Prepare();
  });
}

engine::GameObject* ViewHandlerGDPR::Panels() const {
  const auto& children = transform().children();
  return children.empty() ? nullptr : &children[0]->gameObject();
}

engine::GameObject* ViewHandlerGDPR::ReminderBanner() const {
  const auto& children = transform().children();
  return children.size() < 2 ? nullptr : &children[1]->gameObject();
}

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
  PelmarDebug::Log("[GDPR] OnGameStart :: Completed = " + flag(completed) + " :: AnalyticsConsentGranted = " +
                   flag(analytics) + " :: AdConsentGranted = " + flag(ads));
  if (completed && analytics && ads) {
    Hide();
    return;
  }
  ShowPrompt(0);
}

void ViewHandlerGDPR::ShowPrompt(int prompt) {
  Prepare();
  if (prompt < 0 || prompt >= PageCount()) {
    engine::Log::Warning("[GDPR] No prompt page " + std::to_string(prompt));
  } else {
    for (int i = 0; i < PageCount(); ++i) pages_[i]->SetActive(i == prompt);
  }
  if (engine::GameObject* panels = Panels()) panels->SetActive(true);
  if (engine::GameObject* banner = ReminderBanner()) banner->SetActive(false);
  gameObject().SetActive(true);
  PelmarDebug::Log("[GDPR] Show Prompt - " + std::to_string(prompt));
}

void ViewHandlerGDPR::Hide() { gameObject().SetActive(false); }

void ViewHandlerGDPR::Accept(bool analytics, bool ads) {
  PelmarGDPR::SetAnalyticsConsent(analytics);
  PelmarGDPR::SetAdConsent(ads);
  Hide();
  PelmarGDPR::CompleteAndClose();
}

int ViewHandlerGDPR::ActivePage() const {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i]->activeSelf()) return i;
  return -1;
}

}  // namespace PelmarStudios::Suite
