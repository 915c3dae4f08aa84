/*
 * Forwards consent queries and the request to open the view to PelmarGDPR. The queries are static
 * and need no instance; Show is called on one.
 */
#include "game/services/GDPRHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"

using PelmarStudios::Suite::PelmarGDPR;
using PelmarStudios::Suite::ViewHandlerGDPR;

bool GDPRHelper::GDPRPromptActive() {
  // Must come first, because the next line dereferences the view.
  if (!PelmarGDPR::Active()) return false;
  const auto& children = PelmarGDPR::View()->transform().children();
  return !children.empty() && children[0]->gameObject().activeInHierarchy();
}

bool GDPRHelper::GDPRPromptOrBannerActive() { return PelmarGDPR::Active(); }

void GDPRHelper::Show(std::optional<int> promptID) {
  PelmarGDPR::Show();
  // Without a page number or a view the call ends here, leaving the page as PelmarGDPR::Show() set
  // it.
  if (!promptID || !PelmarGDPR::View()) return;
  if (auto* handler = PelmarGDPR::View()->GetComponentInChildren<ViewHandlerGDPR>(true)) handler->ShowPrompt(*promptID);
}

void GDPRHelper::Awake() { Main::ClaimServiceInstance(this, Instance); }

void GDPRHelper::OnDestroy() { Main::ReleaseInstance(this, Instance); }
