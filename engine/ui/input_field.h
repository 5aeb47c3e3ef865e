// InputField: a one-line text entry. A press on it (or selecting it) focuses it; while focused
// it takes the text typed each frame (Input::inputString: "\b" deletes the last character,
// "\n" or "\r" ends the edit). Text is added at the end only; there is no caret to move.
// Focus ends on submit, on Escape, when the selection moves elsewhere, or by code; each end
// reports onEndEdit. Limits and content rules apply to typed and to assigned text alike.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Text;

class InputField : public Selectable {
 public:
  // IntegerNumber: digits with an optional leading minus; DecimalNumber: that and one point.
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  std::string_view TypeName() const override { return "InputField"; }

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filters and cuts `utf8` by the content type and limit; reports onValueChanged when the
  // text changes.
  void SetText(std::string_view utf8);
  void SetTextWithoutNotify(std::string_view utf8);
  // Characters (code points) at most; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);

  // The label that shows the text and the graphic shown while the text is empty.
  void SetTextComponent(Text* label);
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // A press focuses the field even while it is still selected from an earlier edit.
  void OnPointerDown(const PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The text that results from typing `input` (UTF-8) after `current`, by the field's rules.
  std::string Filter(std::string_view current, std::string_view input) const;
  void Assign(std::string value, bool notify);
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine::ui
