/*
 * Builds the terms window, decides whether the player sees it and records the acceptance.
 * CreateTermsPrompt assembles everything hidden and puts the handler on the canvas root; Start
 * then does nothing, accepts silently or shows the window, and the Continue button leads to Close.
 * The acceptance lives in the preferences and so outlasts the run, while the open flag is a static
 * shared by all handlers, set when the window shows and cleared on acceptance.
 */
#include "game/services/TOSHandler.h"

#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/save/RewardsInfo.h"
#include "game/services/HandleTMPLinks.h"
#include "game/services/PromptUI.h"

namespace ui = Main::Services::PromptUI;

namespace {
constexpr int kTermsSortingOrder = 800;  // above the game's screens, below the consent view
}

TOSHandler* TOSHandler::CreateTermsPrompt() {
  ui::EnsureEventSystem();
  engine::GameObject* root = engine::GameObject::Create("TermsCanvas");
  ui::MakeCanvas(*root, kTermsSortingOrder);

  engine::Image* backdrop = ui::Backdrop(*root, "TermsBackground", engine::Color(0, 0, 0, 0.6f));
  engine::Image* window = ui::Window(*root, "TermsWindow", engine::Vector2(900, 900));
  engine::GameObject& w = window->gameObject();
  ui::Label(w, "Title", "Terms of Service", 64, engine::Vector2(0, 340), engine::Vector2(820, 100));
  const std::string link = std::string("<color=") + ui::LinkColor + ">";
  engine::Text* body =
      ui::Label(w, "Body",
                "We have updated our " + link + "<link=terms>Terms of Service</link></color> and " + link +
                    "<link=privacy>Privacy Policy</link></color>. By continuing to play you accept them.",
                44, engine::Vector2(0, 60), engine::Vector2(800, 380));
  body->SetRaycastTarget(true);  // the links take taps
  auto* links = body->gameObject().AddComponent<HandleTMPLinks>();
  // The keys must equal the link ids written into the body text above, or a tap finds no address.
  links->linksToOpen = {{"terms", ui::TermsOfServiceUrl}, {"privacy", ui::PrivacyPolicyUrl}};
  engine::Button* close = ui::LabelledButton(w, "Close", "Continue", engine::Vector2(0, -320),
                                             engine::Vector2(520, 140), engine::Color(0.2f, 0.65f, 0.35f, 1.0f));
  backdrop->gameObject().SetActive(false);
  w.SetActive(false);

  // The handler sits on the root because the window and backdrop start inactive. Start works
  // through both references, so they are filled in here, before it runs.
  auto* handler = root->AddComponent<TOSHandler>();
  handler->firstWindow = &w;
  handler->background = &backdrop->gameObject();
  close->onClick.Add(handler, [handler] { handler->Close(); });
  return handler;
}

void TOSHandler::Start() {
  if (engine::PlayerPrefs::HasKey(AcceptedKey)) return;
  if (Main::CoreModule::RewardsInfo::RandomItemsPurchasedWithCoinsCount() == 0) {
    // A new player accepts the current terms with the first start; no window.
    OnClose();
    return;
  }
  if (background) background->SetActive(true);
  if (firstWindow) firstWindow->SetActive(true);
  onTOS_ = true;
}

void TOSHandler::OnClose() {
  // The key is written even when no window was shown, which makes the next Start return at its
  // first check.
  engine::PlayerPrefs::SetInt(AcceptedKey, AcceptedValue);
  engine::PlayerPrefs::Save();
  onTOS_ = false;
}

void TOSHandler::Close() {
  OnClose();
  if (firstWindow) firstWindow->SetActive(false);
  if (background) background->SetActive(false);
}
