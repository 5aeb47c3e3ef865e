// Text: a label in UTF-8, emoji included (the renderer draws them from the colour-emoji
// font). Malformed UTF-8 given to SetText shows as U+FFFD instead of reaching the renderer.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  Text() : Graphic(Color(50.f / 255, 50.f / 255, 50.f / 255, 1)) {}
  std::string_view TypeName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);
  // A font by name; empty means the default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string_view name) { font_ = std::string(name); }
  // Canvas units; at least 1.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
