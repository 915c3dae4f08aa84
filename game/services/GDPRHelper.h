#pragma once
// The game's handle on the consent module: whether the consent prompt is up, and reopening the
// consent view from the settings screen. One per run, kept across scene loads.

#include <optional>

#include "engine/scene/Component.h"

class GDPRHelper : public engine::Behaviour {
 public:
  static inline GDPRHelper* Instance = nullptr;

  /// The consent view is active and its first child (the prompt pages) is shown.
  static bool GDPRPromptActive();
  /// The consent view is active (prompt or reminder banner).
  static bool GDPRPromptOrBannerActive();
  /// Opens the consent view, then switches it to page promptID when one is given.
  void Show(std::optional<int> promptID = std::nullopt);

  void Awake() override;
  void OnDestroy() override;

 private:
};
