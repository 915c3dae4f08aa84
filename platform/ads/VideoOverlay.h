#pragma once
// The desktop stand-in for a rewarded video: a full-screen canvas above every other one that counts
// down on the unscaled clock with a close button. Finishing the countdown reports completed; the
// close button reports closed early. Either way the overlay destroys itself after reporting once.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace platform::ads {

/// With a window the stand-in shows rewarded videos as this overlay; headless keeps scripted outcomes.
void SetDesktopOverlay(bool enabled);
bool DesktopOverlay();

class RewardedVideoOverlay final : public engine::Behaviour {
 public:
  static constexpr float Duration = 5.0f;
  /// Above anything the game draws.
  static constexpr int SortingOrder = 32767;

  /// Puts up the overlay; done(true) when the countdown ends, done(false) when closed early.
  static RewardedVideoOverlay* Show(std::function<void(bool completed)> done);
  /// The overlay on screen, or null.
  static RewardedVideoOverlay* Current();

  float Remaining() const { return remaining_; }
  engine::Button* CloseButton() const { return close_.get(); }

  void Update() override;

 private:
  void Finish(bool completed);

  std::function<void(bool)> done_;
  float remaining_ = Duration;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Button> close_;
  bool finished_ = false;
};

}  // namespace platform::ads
