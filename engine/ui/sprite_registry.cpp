/*
 * Looks up sprite sizes by name, first among the stored ones, then through the resolver, whose
 * valid answers are stored. NativeSize() adds the fallback for names that neither knows.
 */
#include "engine/ui/sprite_registry.h"

#include "engine/core/log.h"

namespace engine::ui {

SpriteRegistry& SpriteRegistry::Current() {
  return World::Current().GetSystem<SpriteRegistry>();
}

void SpriteRegistry::Register(std::string_view name, Vector2 size) {
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
  if (!(size.x > 0 && size.y > 0)) {
    Log::Error("SpriteRegistry: sprite '{}' needs a positive size, got {}x{}", name, size.x,
               size.y);
    return;
  }
  sizes_[std::string(name)] = size;
}

std::optional<Vector2> SpriteRegistry::Find(std::string_view name) {
  if (auto it = sizes_.find(std::string(name)); it != sizes_.end()) return it->second;
  if (!resolver_) return std::nullopt;
  std::optional<Vector2> size;
  try {
    size = resolver_(name);
  } catch (const std::exception& e) {
    Log::Error("SpriteRegistry: reading the size of sprite '{}' failed: {}", name, e.what());
    return std::nullopt;
  }
  // A miss is not remembered, so the resolver is asked again next time and a sprite that turns up
  // later is still found.
  if (!size || !(size->x > 0 && size->y > 0)) return std::nullopt;
  sizes_[std::string(name)] = *size;
  return size;
}

Vector2 SpriteRegistry::NativeSize(std::string_view name) {
  if (std::optional<Vector2> size = Find(name)) return *size;
  if (!warned_.contains(name)) {
    warned_.emplace(name);
    Log::Warning("sprite '{}' has no known size; {}x{} is used", name, fallbackSize_.x,
                 fallbackSize_.y);
  }
  return fallbackSize_;
}

}  // namespace engine::ui
