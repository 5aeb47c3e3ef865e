// Layers: the 32 object layers (GameObject::layer, 0..31) by name, and LayerMask, a bit set of
// layers (bit 1 << layer) that ray casts and collision rules take. The name table is
// process-wide, like a project setting: 0 "Default" and 5 "UI" are named from the start and
// the game names its own (for example 8 "Ground", 9 "Character") at start-up.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = ~0;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value & Bit(layer)) != 0;
  }
  // The mask of one layer (layer 31 is the sign bit).
  static constexpr int Bit(int layer) { return static_cast<int>(1u << layer); }

  // The layer with this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of `layer`; empty when it is unnamed or out of 0..31.
  static std::string LayerToName(int layer);
  // Names (or renames) a layer; an empty name clears it. Out-of-range layers are refused
  // with an error and false.
  static bool SetLayerName(int layer, std::string_view name);
  // The mask of the named layers; unknown names add nothing (an error names them).
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Back to the built-in names only (tests, a fresh project).
  static void ResetLayerNames();
};

// Scene and settings files store a mask as its integer bits; found by the JSON mapping
// through argument-dependent lookup, so this header needs no JSON library.
template <class Json>
void to_json(Json& j, const LayerMask& mask) {
  j = mask.value;
}
template <class Json>
void from_json(const Json& j, LayerMask& mask) {
  mask.value = j.template get<int>();
}

}  // namespace engine
