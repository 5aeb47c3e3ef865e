/*
 * Stores valid UTF-8 as given and otherwise logs a warning and keeps a sanitized copy, so the
 * stored text can be drawn.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

void Text::SetText(std::string_view utf8) {
  if (utf8::IsValid(utf8)) {
    text_ = std::string(utf8);
    return;
  }
  Log::Warning("Text on '{}': the text is not valid UTF-8; bad bytes show as U+FFFD",
               gameObject().name);
  text_ = utf8::Sanitize(utf8);
}

}  // namespace engine::ui
