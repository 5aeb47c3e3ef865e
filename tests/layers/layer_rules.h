// The layer table of the source tree and the checks over it: which folder may include which,
// and that no folders include each other in a circle. The `layers` test runs these over every
// `#include "..."` of the tree; the table is the one in ARCHITECTURE.md.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One `#include "..."` line of a source file, paths relative to the repository root.
struct Include {
  std::string file;    // "engine/core/world.cpp"
  int line = 0;        // 1-based
  std::string target;  // "engine/core/log.h"
};

struct Violation {
  std::string file;
  int line = 0;
  std::string message;  // names the rule
};

// The layer (a folder of the table) that holds `path` (a file or folder relative to the
// root), or empty when the path lies outside the checked folders.
std::string LayerOf(const std::string& path);

// The top-level folders whose files are checked.
const std::vector<std::string>& CheckedRoots();

// Every rule broken by `includes`: an include of a folder the including folder may not
// include, a file in a folder the table does not know, and each circle of folders that
// include each other (reported once, at one of its includes).
std::vector<Violation> Check(const std::vector<Include>& includes);

// The `#include "..."` lines of every C++ file under the checked folders of `root`.
std::vector<Include> ScanTree(const std::filesystem::path& root);

}  // namespace layers
