#include "engine/assets/json_document.h"

#include <fmt/format.h>

namespace engine {

std::string JsonDocument::Why(int maxDepth) const {
  switch (error) {
    case Error::None:
      return {};
    case Error::Syntax:
      return "not valid JSON";
    case Error::TooDeep:
      return fmt::format("nested deeper than {} levels", maxDepth);
  }
  return {};
}

JsonDocument ParseJsonDocument(std::string_view text, int maxDepth, bool ignoreComments) {
  using Json = nlohmann::json;
  bool tooDeep = false;
  // The parser builds with an explicit stack and tells each container's depth as it opens;
  // once one is too deep every value after it is dropped, so nothing deep is ever kept.
  const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      tooDeep = true;
    }
    return !tooDeep;
  };
  JsonDocument out;
  out.value = Json::parse(text, limit, /*allow_exceptions=*/false, ignoreComments);
  if (tooDeep) {
    out.value = Json(Json::value_t::discarded);
    out.error = JsonDocument::Error::TooDeep;
  } else if (out.value.is_discarded()) {
    out.error = JsonDocument::Error::Syntax;
  }
  return out;
}

}  // namespace engine
