/*
 * Wraps messages in colour markup and sends them to the engine log at Info level. The bracket's
 * colour tells the variants apart: green for start-up steps, yellow for a named message, orange
 * for one with a description. Message text is inserted as it stands, so markup inside it reaches
 * the log too.
 */
#include "toolkit/common/kobu_debug_log.h"

#include "engine/core/log.h"

namespace KobuToolKit {
namespace {

void Write(std::string text) {
  engine::Log::Write(engine::LogLevel::Info, text);
}

}  // namespace

void KobuDebugLog::LogDebug(std::string_view msg) {
  Write(fmt::format("<color=white>{}</color>", msg));
}

void KobuDebugLog::LogDebugGameProces(std::string_view logname, std::string_view msg) {
  Write(fmt::format("[<color=green>{}</color>] <color=white>{}</color>", logname, msg));
}

void KobuDebugLog::LogDebug(std::string_view logname, std::string_view msg) {
  Write(fmt::format("[<color=yellow>{}</color>] <color=white>{}</color>", logname, msg));
}

void KobuDebugLog::LogDebug(std::string_view logname, std::string_view msg, std::string_view desc) {
  Write(
      fmt::format("[<color=orange>{}</color>] <color=yellow>{} : {}</color>", logname, msg, desc));
}

}  // namespace KobuToolKit
