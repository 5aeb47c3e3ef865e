// SpriteRegistry: the native sizes of sprites by name, for Image::SetNativeSize. Sizes are
// canvas units (sprite pixels at the reference 100 pixels per unit). The asset layer either
// registers sizes or installs a resolver that reads them from the sprite files; a name that
// neither knows gets the fallback size. One per world.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine::ui {

class SpriteRegistry final : public WorldSystem {
 public:
  using Resolver = std::function<std::optional<Vector2>(std::string_view name)>;

  static SpriteRegistry& Current();

  // Sizes that are not positive are refused with an error.
  void Register(std::string_view name, Vector2 size);
  // Asked for names not registered; what it finds is remembered.
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  Vector2 fallbackSize() const { return fallbackSize_; }
  void SetFallbackSize(Vector2 size) { fallbackSize_ = size; }

  // The registered or resolved size; none when the sprite is unknown.
  std::optional<Vector2> Find(std::string_view name);
  // Find, or the fallback size with a warning (once per name).
  Vector2 NativeSize(std::string_view name);

 private:
  std::unordered_map<std::string, Vector2> sizes_;
  std::set<std::string, std::less<>> warned_;
  Resolver resolver_;
  Vector2 fallbackSize_{100, 100};
};

}  // namespace engine::ui
