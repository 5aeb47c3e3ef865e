/*
 * Holds the table of which folder may include which, and judges a list of includes against it.
 * ScanTree reads the includes from disk; Check maps both ends of each one to a layer, reports
 * unknown folders and forbidden edges as it goes, and then searches the collected edges for
 * circles. The table is built once on first use, and layers are identified by their folder string
 * throughout. Check itself touches no files, so it can be run on a list written by hand.
 */
#include "layer_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace layers {
namespace {

struct Layer {
  std::string folder;
  // Layers this one may include, as folders; "x/*" stands for every layer under x/.
  std::vector<std::string> mayInclude;
};

const std::vector<std::string> kEngine = {"engine/*"};

// Takes a by value, so the shared lists passed in stay unchanged.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Returned by reference to a function-local static, which keeps the pointers that FindLayer hands
// out valid.
const std::vector<Layer>& Table() {
  static const std::vector<Layer> table = [] {
    const std::vector<std::string> sdk = With({"sdk/*"}, kEngine);
    const std::vector<std::string> analytics =
        With({"toolkit/analytics", "toolkit/remote_config", "toolkit/common"}, sdk);
    // An exact folder, not a pattern: it opens toolkit/ads/adapters but not the admob or applovin
    // folders beneath it, so the two cannot include each other.
    const std::vector<std::string> contract = With({"toolkit/ads/adapters"}, analytics);
    const std::vector<std::string> toolkit = With({"toolkit/*"}, sdk);
    const std::vector<std::string> playerData = With({"shell/data", "toolkit/*"}, kEngine);
    const std::vector<std::string> gameBase = With({"game/config", "game/data"}, playerData);
    const std::vector<std::string> gameplay = With({"game/bow", "game/characters"}, gameBase);
    const std::vector<std::string> level = With({"game/level"}, gameplay);
    // The order of rows does not matter: LayerOf picks the longest matching folder and FindLayer
    // compares the whole name.
    std::vector<Layer> t = {
        {"engine/core", {}},
        {"sdk/common", kEngine},
        {"toolkit/common", sdk},
        {"toolkit/remote_config", With({"toolkit/common"}, sdk)},
        {"toolkit/analytics", With({"toolkit/remote_config", "toolkit/common"}, sdk)},
        {"toolkit/ads/adapters", analytics},
        {"toolkit/ads/adapters/admob", contract},
        {"toolkit/ads/adapters/applovin", contract},
        {"toolkit/ads/mediation", contract},
        {"toolkit/ads/native", With({"toolkit/ads/mediation"}, contract)},
        {"toolkit/rate", With({"toolkit/ads/native", "toolkit/ads/mediation"}, contract)},
        {"shell/data", toolkit},
        {"game/data", playerData},
        {"game/config", With({"game/data"}, playerData)},
        {"game/bow", gameBase},
        {"game/characters", gameBase},
        {"game/level", gameplay},
        {"game/autoplay", level},
        {"game/ads", level},
        {"screens", With({"game/*"}, playerData)},
        {"shell/boot", With({"screens", "game/*", "sdk/*"}, playerData)},
        {"app", {"*"}},
    };
    // The runtime's folders know only the runtime; circles among them are caught apart.
    for (const char* folder :
         {"engine/assets", "engine/tween", "engine/platform", "engine/input", "engine/audio",
          "engine/physics", "engine/navigation", "engine/animation", "engine/ui", "engine/render",
          "engine/render/gl"}) {
      t.push_back({folder, kEngine});
    }
    // Each outside service knows the shared sdk base and the runtime, never another service.
    for (const char* folder : {"sdk/mobile_ads", "sdk/max", "sdk/firebase", "sdk/adjust",
                               "sdk/facebook", "sdk/haptics", "sdk/debug_console", "sdk/sandbox"}) {
      t.push_back({folder, With({"sdk/common"}, kEngine)});
    }
    return t;
  }();
  return table;
}

// The character after the prefix must be a slash, so "engine/ui/x" is under "engine/ui" but
// "engine/uix" is not.
bool UnderFolder(const std::string& path, const std::string& folder) {
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

const Layer* FindLayer(const std::string& layerFolder) {
  for (const Layer& layer : Table()) {
    if (layer.folder == layerFolder) return &layer;
  }
  return nullptr;
}

bool Allows(const Layer& from, const std::string& to) {
  if (from.folder == to) return true;
  for (const std::string& allowed : from.mayInclude) {
    if (allowed == "*") return true;
    if (allowed.size() > 2 && allowed.compare(allowed.size() - 2, 2, "/*") == 0) {
      if (UnderFolder(to, allowed.substr(0, allowed.size() - 2))) return true;
    } else if (allowed == to) {
      return true;
    }
  }
  return false;
}

std::string Folder(const std::string& file) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

bool IsChecked(const std::string& path) {
  const auto& roots = CheckedRoots();
  return std::any_of(roots.begin(), roots.end(),
                     [&](const std::string& root) { return UnderFolder(path, root); });
}

// The folder an include names: a bare file name is beside the including file.
std::string IncludedFolder(const Include& include) {
  if (include.target.find('/') == std::string::npos) return Folder(include.file);
  return Folder(include.target);
}

}  // namespace

const std::vector<std::string>& CheckedRoots() {
  static const std::vector<std::string> roots = {"engine", "sdk",     "toolkit", "game",
                                                 "shell",  "screens", "app"};
  return roots;
}

// The longest match wins because layers nest: "engine/render/gl/x.h" lies under both engine/render
// and engine/render/gl and belongs to the second. Empty also comes back for a checked folder that
// has no row, which Check tells apart by calling IsChecked.
std::string LayerOf(const std::string& path) {
  if (!IsChecked(path)) return {};
  std::string best;
  for (const Layer& layer : Table()) {
    if (UnderFolder(path, layer.folder) && layer.folder.size() > best.size()) best = layer.folder;
  }
  return best;
}

std::vector<Violation> Check(const std::vector<Include>& includes) {
  std::vector<Violation> out;
  std::set<std::string> unknownReported;
  // layer → layer → the first include that makes that edge.
  std::map<std::string, std::map<std::string, const Include*>> edges;

  for (const Include& include : includes) {
    const std::string fromFolder = Folder(include.file);
    const std::string from = LayerOf(fromFolder);
    if (from.empty()) {
      // The set lets an unknown folder be reported at its first include only. Its includes are not
      // judged further, as there is no row to judge them by.
      if (IsChecked(fromFolder) && unknownReported.insert(fromFolder).second) {
        out.push_back({include.file, include.line,
                       fromFolder + " is a folder the layer table does not know; add it to the "
                                    "table of ARCHITECTURE.md and of this test"});
      }
      continue;
    }
    const std::string toFolder = IncludedFolder(include);
    if (!IsChecked(toFolder)) continue;  // third-party or relative to a library
    const std::string to = LayerOf(toFolder);
    if (to.empty()) {
      out.push_back({include.file, include.line,
                     "includes \"" + include.target + "\" from " + toFolder +
                         ", a folder the layer table does not know"});
      continue;
    }
    // Includes within a layer never become edges, so a circle always has at least two members.
    if (to == from) continue;
    const Layer* layer = FindLayer(from);
    if (!layer || !Allows(*layer, to)) {
      out.push_back({include.file, include.line,
                     from + " may not include " + to + " (\"" + include.target +
                         "\"): a folder includes only the layers below it"});
    }
    // A forbidden include is recorded as well, so it can also close a circle. emplace keeps the
    // first include of an edge, and the stored pointer stays valid because includes outlives this
    // call.
    edges[from].emplace(to, &include);
  }

  // Circles: strongly connected groups of layers (Tarjan), each reported once.
  std::map<std::string, int> index;
  std::map<std::string, int> low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  int counter = 0;
  // index is the order of first visit; low is the smallest index known to be reachable within the
  // part still on the stack. For assets → ui → input → assets, with assets visited first, input
  // takes low 0 from assets and passes it back to ui, so all three leave the stack together.
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack.insert(v);
    // edges[v] adds an empty entry for a layer that includes nothing. Inserting into a std::map
    // leaves references and iterators valid, so the outer loops survive the nested visits.
    for (const auto& [w, via] : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    // Only the first visited layer of a group keeps low equal to index; the others stay on the
    // stack until it is reached.
    if (low[v] != index[v]) return;
    std::vector<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.push_back(w);
    } while (w != v);
    if (group.size() < 2) return;
    // Sorting makes the message and the reported place independent of where the walk entered the
    // circle.
    std::sort(group.begin(), group.end());
    std::string names;
    for (const std::string& g : group) names += (names.empty() ? "" : ", ") + g;
    // Report at an include from the first member to another member of the circle.
    const Include* at = nullptr;
    for (const auto& [to, via] : edges[group.front()]) {
      if (std::find(group.begin(), group.end(), to) != group.end()) {
        at = via;
        break;
      }
    }
    out.push_back({at ? at->file : group.front(), at ? at->line : 0,
                   "these folders include each other in a circle: " + names});
  };
  // The names are copied first because visit adds entries to edges.
  std::vector<std::string> nodes;
  for (const auto& [from, targets] : edges) nodes.push_back(from);
  for (const std::string& v : nodes) {
    if (!index.count(v)) visit(v);
  }
  return out;
}

std::vector<Include> ScanTree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  // Only quoted includes at the start of a line match, so angle-bracket includes and lines
  // commented out with slashes are passed over.
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const std::string& top : CheckedRoots()) {
    const fs::path dir = root / top;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc")) {
        files.push_back(entry.path());
      }
    }
    // Directory iteration has no fixed order. Sorting settles which include Check sees first and
    // therefore which one it reports.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::ifstream in(path);
      std::string text;
      int number = 0;
      // The generic form uses forward slashes on every platform, as the folder comparisons
      // require.
      const std::string relative = fs::relative(path, root).generic_string();
      while (std::getline(in, text)) {
        ++number;
        std::smatch match;
        if (std::regex_search(text, match, includeLine)) {
          out.push_back({relative, number, match[1].str()});
        }
      }
    }
  }
  return out;
}

}  // namespace layers
