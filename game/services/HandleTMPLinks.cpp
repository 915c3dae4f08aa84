/*
 * Resolves a tap in two steps: the screen point gives the index of a link in the label, and that
 * link's id selects the entry in linksToOpen.
 */
#include "game/services/HandleTMPLinks.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/PromptUI.h"

void HandleTMPLinks::Awake() {
  lblLink = GetComponent<engine::Text>();
  if (!lblLink) engine::Log::Warning("HandleTMPLinks on '" + gameObject().name() + "' has no label; taps open nothing");
}

std::string HandleTMPLinks::UrlAt(const engine::Vector2& screenPoint) const {
  engine::Text* label = lblLink.get();
  if (!label) return {};
  int index = label->FindIntersectingLink(screenPoint, UICamera.get());
  const std::vector<std::string>& ids = label->links();
  if (index < 0 || index >= static_cast<int>(ids.size())) return {};
  for (const LinkData& link : linksToOpen)
    if (link.LinkID == ids[index]) return link.LinkURL;
  return {};
}

void HandleTMPLinks::OnPointerClick(engine::PointerEventData& eventData) {
  std::string url = UrlAt(eventData.position);
  // Empty covers a missing label, a tap beside the links, an unlisted id and an entry without an
  // address.
  if (!url.empty()) Main::Services::PromptUI::OpenURL(url);
}
