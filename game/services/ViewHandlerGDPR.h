#pragma once
// The consent view's handler: the view is a screen-space canvas whose object is active while it is
// shown; its first child holds the prompt pages, its second is the reminder banner. The pages' buttons
// give the player's answer to the consent module.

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
  /// Above the game's screens and the terms window.
  static constexpr int SortingOrder = 900;

  /// Registers the view's object template under path: a canvas with three prompt pages (0 the
  /// question, 1 the choices, 2 the settings page) and a reminder banner.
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
  /// The choices pages' toggles: flip one pending choice; Save accepts the pending pair.
  void ToggleAnalytics();
  void ToggleAds();
  void Save();
  bool PendingAnalytics() const { return pendingAnalytics_; }
  bool PendingAds() const { return pendingAds_; }

  /// The page shown, or -1.
  int ActivePage() const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  engine::GameObject* Panels() const;
  engine::GameObject* ReminderBanner() const;

 private:
  void RefreshToggles();

  std::vector<engine::GameObject*> pages_;
  bool pendingAnalytics_ = true;
  bool pendingAds_ = true;
};

}  // namespace PelmarStudios::Suite
