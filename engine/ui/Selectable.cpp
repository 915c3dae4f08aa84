/*
 * Turns pointer and keyboard input into tints, clicks and edited text. Selectable keeps the
 * pressed state and reapplies the tint every update, so a change of interactability shows without
 * a notification. InputField takes its focus from the event system's selection, builds each
 * frame's keys into a copy of the text and commits it through SetText, which refreshes the visuals
 * before telling listeners.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Effective(gameObject()).interactable; }

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  // Disabled takes precedence over pressed.
  if (Graphic* g = target_.get())
    g->SetTint(!IsInteractable() ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not gated on IsInteractable, so an element disabled while held still lets go of its pressed
  // state.
  pressed_ = false;
  ApplyTint();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = target_.get()) g->SetTint(colors_.normal);
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

// ---- InputField

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  Refresh();
}

void InputField::SetText(std::string t) {
  if (limit_ > 0 && static_cast<int>(t.size()) > limit_) t.resize(static_cast<size_t>(limit_));
  // InputField::Update calls this every focused frame; unchanged text must raise no event.
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
  EventSystem* es = EventSystem::current();
  // Losing interactability also counts as losing focus, so Update then ends the edit.
  return es && es->currentSelectedGameObject() == &gameObject() && IsInteractable();
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::current();
  // Clears the selection only while it is this field, leaving another element's selection alone.
  if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->gameObject().SetActive(text_.empty());
}

void InputField::Update() {
  Selectable::Update();
  bool focused = isFocused();
  // Catches focus lost by other means, such as another element being selected.
  if (wasFocused_ && !focused) onEndEdit.Invoke(text_);
  wasFocused_ = focused;
  if (!focused) return;
  bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  std::string t = text_;
  auto k = [](KeyCode c) { return static_cast<int>(c); };
  for (int c = k(KeyCode::A); c <= k(KeyCode::Z); ++c)
    if (Input::GetKeyDown(static_cast<KeyCode>(c))) t += static_cast<char>((shift ? 'A' : 'a') + (c - k(KeyCode::A)));
  for (int d = 0; d < 10; ++d)
    if (Input::GetKeyDown(static_cast<KeyCode>(k(KeyCode::Alpha0) + d)) ||
        Input::GetKeyDown(static_cast<KeyCode>(k(KeyCode::Keypad0) + d)))
      t += static_cast<char>('0' + d);
  if (Input::GetKeyDown(KeyCode::Space)) t += ' ';
  if (Input::GetKeyDown(KeyCode::Minus) || Input::GetKeyDown(KeyCode::KeypadMinus)) t += shift ? '_' : '-';
  if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
    // Drop a whole UTF-8 sequence.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    // For a two-byte character, C3 A9, the loop steps back from A9 to C3 and both bytes go.
    t.resize(i);
  }
  // Committed before the end keys are checked, so onEndEdit carries this frame's typing.
  SetText(std::move(t));
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
      Input::GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
    // Without this the next update would see focus lost and raise onEndEdit a second time.
    wasFocused_ = false;
    onEndEdit.Invoke(text_);
  }
}

}  // namespace engine
