// Packaged resources by name: settings assets (JSON mapped field by field), prefabs and UI
// templates, raw documents, all under <assets>/resources/. A missing asset loads as none;
// a malformed one is logged and loads as none. Loaded assets are cached and shared: every
// Load of the same name returns the same object, which lives until ClearCache.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/fields.h"

namespace engine {

// A prefab or template: an object tree described in JSON, made real by Instantiate.
struct Prefab {
  std::string name;
  std::shared_ptr<const Json> document;
  explicit operator bool() const { return document != nullptr; }
};

class Resources {
 public:
  // A settings asset of type T from "<name>.json"; null when missing or malformed.
  template <class T>
  static T* Load(std::string_view name) {
    const std::string key = std::string(name);
    auto& slot = Cache()[{std::type_index(typeid(T)), key}];
    if (slot) return static_cast<T*>(slot.get());
    std::shared_ptr<const Json> doc = LoadJson(name);
    if (!doc) return nullptr;
    auto value = std::make_shared<T>();
    ReadFields(*value, *doc, key);
    slot = value;
    return value.get();
  }
  static Prefab LoadPrefab(std::string_view name);
  // The parsed document "<name>.json"; null when missing (quietly) or malformed (logged).
  static std::shared_ptr<const Json> LoadJson(std::string_view name);
  // A resource name is a relative path of plain names: letters, digits, '_', '-', ' ', '.'
  // and '/' between them, never "..", never absolute.
  static bool IsSafeName(std::string_view name);
  static std::filesystem::path Root();
  static void ClearCache();

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::shared_ptr<void>>& Cache();
};

// The configuration-asset singleton: one shared settings object per type, loaded from
// T::kAssetName on first use; a default-made T (logged) when the asset is missing.
template <class T>
class SettingsAsset {
 public:
  static T& Instance() {
    if (T* t = Resources::Load<T>(T::kAssetName)) return *t;
    static T fallback = [] {
      Log::Error("settings asset '{}' is missing; using built-in defaults", T::kAssetName);
      return T{};
    }();
    return fallback;
  }
};

// Prefab fields name the prefab by its resource name.
template <>
struct FieldCodec<Prefab> {
  static void Read(Prefab& out, const Json& j, const ReadContext&) {
    out = j.is_null() ? Prefab{} : Resources::LoadPrefab(j.get<std::string>());
  }
  static Json Write(const Prefab& v, const WriteContext&) {
    return v ? Json(v.name) : Json(nullptr);
  }
};

}  // namespace engine
