#pragma once
// The terms-of-service window: shown on every scene load, until closed once, to players who already
// bought a random store item with coins; everyone else has the terms marked accepted silently.
// Only the presence of the "TOSAccepted" preference counts.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

class TOSHandler : public engine::Behaviour {
 public:
  static constexpr const char* AcceptedKey = "TOSAccepted";
  static constexpr int AcceptedValue = 255;

  /// True while the terms window is open.
  static bool OnTOS() { return onTOS_; }
  static void SetOnTOS(bool open) { onTOS_ = open; }

  engine::Ref<engine::GameObject> firstWindow;
  engine::Ref<engine::GameObject> background;

  /// Builds the scene's terms canvas (backdrop, window, links, close control), both hidden; the
  /// handler decides in Start whether they show.
  static TOSHandler* CreateTermsPrompt();

  void Start() override;
  /// Stores the acceptance and clears OnTOS.
  void OnClose();
  /// The close control: OnClose, then hides the window and its backdrop.
  void Close();

 private:
  static inline bool onTOS_ = false;
};
