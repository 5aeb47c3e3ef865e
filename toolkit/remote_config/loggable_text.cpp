/*
 * Passes the text to engine::LoggableText, so toolkit and engine share one rule.
 */
#include "toolkit/remote_config/loggable_text.h"

#include "engine/core/log.h"

namespace KobuToolKit {

std::string LoggableText(std::string_view text) {
  return engine::LoggableText(text);
}

}  // namespace KobuToolKit
