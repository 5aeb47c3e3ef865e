/*
 * Reads the shipped JSON into path-and-document pairs, walks the object trees inside them, and
 * sets up and tears down the global state that a content test runs against. A test either passes
 * loaded documents to ForEachObject or runs the world and then expects ProblemsLogged to be empty.
 * The resource cache, layer names and recent log outlive a single test, so the constructor and
 * destructor reset them to keep one test from affecting the next.
 */
#include "tests/content/content_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "engine/physics/layers.h"
#include "game/level/game_registration.h"
#include "screens/screens_registration.h"
#include "shell/boot/boot_registration.h"
#include "shell/data/user_data.h"

namespace content::testing {

std::vector<Document> LoadDocuments(const std::string& folder) {
  std::vector<Document> out;
  const std::filesystem::path root = engine::AssetsDir();
  const std::filesystem::path start = folder.empty() ? root : root / folder;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(start)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes documents and failures come out in
  // the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string relative = std::filesystem::relative(file, root).generic_string();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
      ADD_FAILURE() << relative << " is not valid JSON";
      continue;
    }
    out.push_back({relative, std::move(json)});
  }
  return out;
}

namespace {
void VisitEntry(const Json& entry, const std::function<void(const Json&)>& visit) {
  if (!entry.is_object()) return;
  visit(entry);
  if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
    // Depth first, with a parent visited before its children.
    for (const Json& child : *it) VisitEntry(child, visit);
  }
}
}  // namespace

void ForEachObject(const Json& document, const std::function<void(const Json&)>& visit) {
  if (!document.is_object()) return;
  // An "objects" array takes precedence; "root" is read only when there is no such array.
  if (auto it = document.find("objects"); it != document.end() && it->is_array()) {
    for (const Json& e : *it) VisitEntry(e, visit);
  } else if (auto root = document.find("root"); root != document.end()) {
    VisitEntry(*root, visit);
  }
}

std::string ProblemsLogged() {
  std::string out;
  for (const engine::LogEntry& e : engine::Log::Recent()) {
    if (e.level >= engine::LogLevel::Warning) out += e.text + "\n";
  }
  return out;
}

ContentTest::ContentTest() {
  game::RegisterGameComponents();
  game::RegisterScreenComponents();
  game::RegisterBootComponents();
  engine::Resources::ClearCache();
  store_.Open(tw_.dataDir());
  storeScope_.Open(store_);
  // Comes last, so that nothing logged during setup counts against the test.
  engine::Log::ClearRecent();
}

ContentTest::~ContentTest() {
  storeScope_.Close();
  engine::Resources::ClearCache();
  engine::LayerMask::ResetLayerNames();
  game::UserData::UseLevelWrap(nullptr);
}

}  // namespace content::testing
