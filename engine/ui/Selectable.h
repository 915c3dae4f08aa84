#pragma once
// Pressable elements: Selectable (interactable, tint feedback on its target graphic), Button
// (onClick) and a single-line InputField fed by the engine's keyboard input.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  /// Own interactable flag and every canvas group above.
  bool IsInteractable() const;
  /// Tinted while pressed; the Graphic on the same object unless set.
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  struct Colors {
    Color normal = Color::white;
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };
  const Colors& colors() const { return colors_; }
  void SetColors(const Colors& c) { colors_ = c; }
  bool pressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
  Colors colors_;
};

class Button final : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on a click (press and release on the button without a drag) while interactable.
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class InputField final : public Selectable, public IPointerClickHandler {
 public:
  const std::string& text() const { return text_; }
  /// Sets the text (cut to the character limit) and raises onValueChanged when it changed.
  void SetText(std::string t);
  /// 0 for no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
  Text* textComponent() const;
  void SetTextComponent(Text* t);
  /// Shown while the text is empty.
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = g; }

  /// Selected in the event system and taking keys.
  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  Event<const std::string&> onValueChanged;
  /// Raised when editing ends (Return, Escape, or focus lost).
  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& e) override;
  void Update() override;

 private:
  void Refresh();
  std::string text_;
  int limit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool wasFocused_ = false;
};

}  // namespace engine
