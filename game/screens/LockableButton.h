#pragma once
// A store button that can be locked: its face follows the lock, the shine sweeps only while unlocked,
// and a locked press floats an error message up instead of raising Clicked.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Main::UIModule {

class ImageShineAnimator;

class LockableButton : public ClickableElement {
 public:
  static constexpr float ErrorDuration = 1.0f;
  static constexpr float ErrorStartY = 80.0f;
  static constexpr float ErrorEndY = 230.0f;

  /// A press while unlocked; heard by the store.
  engine::Event<> Clicked;

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::Image* buttonImage = nullptr;
  std::shared_ptr<engine::Sprite> unlockedSprite;
  std::shared_ptr<engine::Sprite> lockedSprite;
  ImageShineAnimator* shineAnimator = nullptr;

  virtual void Lock(bool locked);
  /// The button's press.
  virtual void Select();
  void Show();
  void Hide();

  bool IsLocked() const { return isLocked; }
  engine::Text* ErrorText() const { return errorTextMesh; }
  void SetErrorText(engine::Text* text) { errorTextMesh = text; }

  void OnEnable() override;

 protected:
  /// Shows the error text and floats it up from the start, cutting short any earlier one.
  void RestartErrorAnimation();

  engine::Text* errorTextMesh = nullptr;
  std::string lockedErrorMessage;
  bool isLocked = false;

 private:
  engine::Routine ErrorAnimation();
};

}  // namespace Main::UIModule
