#pragma once
// Opens the address of a rich-text link that the player taps in the label on the same object; ids
// not listed in linksToOpen open nothing, and with repeated ids the first entry wins.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class HandleTMPLinks : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  struct LinkData {
    std::string LinkID;
    std::string LinkURL;
  };

  /// The camera that renders the label; null for an overlay canvas.
  engine::Ref<engine::Camera> UICamera;
  std::vector<LinkData> linksToOpen;
  /// The label on the same object, fetched when it wakes.
  engine::Ref<engine::Text> lblLink;

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  /// The address the link under a screen point opens, or empty (also what a tap there would open).
  std::string UrlAt(const engine::Vector2& screenPoint) const;
};
