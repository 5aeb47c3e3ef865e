/*
 * Turns resource names into parsed JSON documents and prefabs, checking each name before it
 * becomes a path. LoadJson does the reading and stores its result in the one cache that typed
 * loads also use, keyed by type and name. LoadPrefab wraps the same shared document, so repeated
 * loads of a prefab parse its file once.
 */
#include "engine/assets/resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/json_document.h"
#include "engine/core/paths.h"

namespace engine {

// Typed loads hold a reference to their slot while LoadJson inserts another; std::map keeps such
// references valid, which a vector or rehashing table may not.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
  static std::map<Key, std::shared_ptr<void>> cache;
  return cache;
}

std::filesystem::path Resources::Root() {
  return AssetsDir() / "resources";
}

// Checks the name piece by piece: "ui/menu" passes as "ui" and "menu", while "a//b" fails on its
// empty middle piece.
bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == ' ' || c == '.';
      if (!ok) return false;
    }
    start = slash + 1;
  }
  return true;
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Error("resource name '{}' is not a plain relative name", LoggableText(name));
    return nullptr;
  }
  const std::string key = std::string(name);
  auto& slot = Cache()[{std::type_index(typeid(Json)), key}];
  // A failed load leaves a null slot, which does not count as a hit, so the next call tries the
  // file again.
  if (slot) return std::static_pointer_cast<const Json>(slot);
  const std::filesystem::path path = Root() / (key + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  JsonDocument doc = ParseJsonDocument(text.str(), kMaxAssetJsonDepth, /*ignoreComments=*/true);
  if (!doc.ok()) {
    Log::Error("resource '{}' is {}; ignored", key, doc.Why(kMaxAssetJsonDepth));
    return nullptr;
  }
  auto shared = std::make_shared<const Json>(std::move(doc.value));
  slot = std::const_pointer_cast<Json>(shared);
  return shared;
}

Prefab Resources::LoadPrefab(std::string_view name) {
  std::shared_ptr<const Json> doc = LoadJson(name);
  if (!doc) {
    // A malformed one was logged as such already.
    std::error_code error;
    // The name test runs first so that an unsafe name never reaches the file system.
    if (!IsSafeName(name) ||
        !std::filesystem::exists(Root() / (std::string(name) + ".json"), error)) {
      Log::Warning("prefab '{}' not found", LoggableText(name));
    }
    return {};
  }
  return Prefab{std::string(name), doc};
}

// Pointers returned by typed loads dangle after this; a Prefab shares ownership of its document
// and stays usable.
void Resources::ClearCache() {
  Cache().clear();
}

}  // namespace engine
