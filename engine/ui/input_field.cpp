/*
 * Holds one line of text, edits it from typed characters while focused, and shows it through a
 * label and a placeholder. New text passes through Filter, which applies the content rules, and
 * then Assign, which stores, shows and reports it. Presses and selection give focus;
 * DeactivateInputField takes it away and raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool Contains(const std::vector<char32_t>& s, char32_t c) {
  for (char32_t x : s) {
    if (x == c) return true;
  }
  return false;
}

}  // namespace

std::string InputField::Filter(std::string_view current, std::string_view input) const {
  std::vector<char32_t> out = utf8::Decode(current);
  for (char32_t c : utf8::Decode(input)) {
    // Deletions apply in typing order, so "ab\bc" gives "ac".
    if (c == '\b') {
      utf8::PopCharacter(out);
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a one-line field
    // Skips rather than stops, so a later backspace in the same input still works at the limit.
    if (characterLimit_ > 0 && out.size() >= static_cast<std::size_t>(characterLimit_)) continue;
    bool ok = true;
    switch (contentType_) {
      case ContentType::Standard:
        break;
      case ContentType::IntegerNumber:
        // The minus depends on what is already in the text, so "1-2" becomes "12". A lone "-" is
        // accepted, so the result need not be a complete number.
        ok = IsDigit(c) || (c == '-' && out.empty());
        break;
      case ContentType::DecimalNumber:
        ok = IsDigit(c) || (c == '-' && out.empty()) || (c == '.' && !Contains(out, '.'));
        break;
    }
    if (ok) out.push_back(c);
  }
  return utf8::Encode(out);
}

void InputField::Assign(std::string value, bool notify) {
  // Unchanged text, such as after a rejected character, is not reported.
  if (value == text_) return;
  text_ = std::move(value);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view utf8) {
  Assign(Filter("", utf8), true);
}
void InputField::SetTextWithoutNotify(std::string_view utf8) {
  Assign(Filter("", utf8), false);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Filters the whole text again from empty: a new limit of 3 cuts "12345" to "123".
  Assign(Filter("", text_), true);
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  Assign(Filter("", text_), true);
}

void InputField::SetTextComponent(Text* label) {
  textComponent_ = label;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deactivates the field again does not cause a
  // second onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  // Ends the edit before the base class is disabled, so switching off a focused field still
  // reports onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Each character is an edit of its own, so listeners see the text grow as it is typed.
  for (char32_t c : utf8::Decode(Input::inputString())) {
    if (c == '\n' || c == '\r') {
      DeactivateInputField();
      // Characters after the line end in the same frame are dropped.
      return;
    }
    // Starts from the current text each time, so a listener's change to it is kept for the next
    // character.
    Assign(Filter(text_, utf8::Encode(c)), true);
    if (!focused_) return;  // a listener ended the edit
  }
  if (focused_ && Input::GetKeyDown(Key::Escape)) DeactivateInputField();
}

}  // namespace engine::ui
