// The `layers` check: every `#include "..."` of the source tree against the layer table.
// Prints each broken rule as "file:line: rule" and exits 1 when there is one.
#include <cstdio>
#include <filesystem>

#include "layer_rules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SOURCE_ROOT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto includes = layers::ScanTree(root);
  if (includes.empty()) {
    std::fprintf(stderr, "no includes found under %s; is it the repository root?\n", argv[1]);
    return 2;
  }
  const auto violations = layers::Check(includes);
  for (const auto& v : violations) {
    std::printf("%s:%d: %s\n", v.file.c_str(), v.line, v.message.c_str());
  }
  std::printf("%zu includes checked, %zu broken layer rules\n", includes.size(), violations.size());
  return violations.empty() ? 0 : 1;
}
