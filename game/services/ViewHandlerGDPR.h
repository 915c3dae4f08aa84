#pragma once
// The consent view's handler, without drawing for now: its object is active while the view is shown,
// its first child holds the prompt pages, its second is the reminder banner; the player's answer goes
// to the consent module.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace PelmarStudios::Suite {

class ViewHandlerGDPR : public engine::Behaviour {
 public:
  /// Registers the view's object template under path (three prompt pages).
  static void RegisterTemplate(const std::string& path);

  /// Links the handler to its panels, pages and banner (the template does this).
  void Prepare();
  /// Hides the view when the stored answer is complete with both consents, else shows page 0.
  void OnGameStart();
  /// Makes page prompt the active one and shows the panels and the view.
  void ShowPrompt(int prompt);
  void Hide();
  /// The player's answer: sets both consents, hides the view and completes the consent.
  void Accept(bool analytics, bool ads);

  /// The page shown, or -1.
  int ActivePage() const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  engine::GameObject* Panels() const;
  engine::GameObject* ReminderBanner() const;

 private:
  std::vector<engine::GameObject*> pages_;
};

}  // namespace PelmarStudios::Suite
