// Parsing JSON that comes from files or the network with a bound on how deeply it nests.
// Copying and writing a JSON value recurse once per level, so a document nested tens of
// thousands deep (a few hundred kilobytes of brackets) would overflow the stack wherever it
// is copied or written later; such documents are refused when read instead.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Far beyond anything authored (scenes nest under 20 levels) yet far below what the stack
// takes.
inline constexpr int kMaxAssetJsonDepth = 256;

struct JsonDocument {
  enum class Error { None, Syntax, TooDeep };

  nlohmann::json value;  // discarded unless ok()
  Error error = Error::None;

  bool ok() const { return error == Error::None; }
  // "not valid JSON", "nested deeper than N levels"; empty when ok.
  std::string Why(int maxDepth) const;
};

// `text` parsed when it is valid JSON whose arrays and objects nest at most `maxDepth` deep
// (a flat object is 1 deep); never throws. `ignoreComments` accepts // and /* */ comments.
JsonDocument ParseJsonDocument(std::string_view text, int maxDepth, bool ignoreComments = false);

}  // namespace engine
