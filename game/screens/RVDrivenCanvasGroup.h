#pragma once
// Dims a video button's canvas group while no rewarded video is ready, polling readiness until one
// is and again after each video closes. The end-of-level panels force it on when their video starts.

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace Main::UIModule {

class RVDrivenCanvasGroup : public engine::Behaviour {
 public:
  float pollInterval = 0.2f;
  float disabledAlpha = 0.5f;
  // Scene settings.
  engine::CanvasGroup* canvasGroup = nullptr;

  bool IsRvReady() const { return isRvReady; }

  /// Full alpha and no more polling or listening, while a video of the panel runs.
  void ForceCanvasGroupOnAndDisableComponent();

  RVDrivenCanvasGroup();
  void OnEnable() override;
  void Update() override;

 private:
  void OnRewardedAdHidden();
  void Refresh();

  float pollTimeStamp = 0.0f;
  bool isRvReady = false;
};

}  // namespace Main::UIModule
