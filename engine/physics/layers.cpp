/*
 * Holds the table of layer names and turns names into layer numbers and bit masks. Reads and
 * writes go through Names(), so a rename shows in the next lookup, while masks already built keep
 * their bits.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
  NameTable names;
  names[0] = "Default";
  names[5] = "UI";
  return names;
}

// A function-local static is filled on the first call, so other static initialisers can use it
// too.
NameTable& Names() {
  static NameTable names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const NameTable& names = Names();
  // When two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask::SetLayerName: layer {} is outside 0..31; pick a free layer in range",
               layer);
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = std::string(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Error("LayerMask::GetMask: no layer is named '{}'; name it with SetLayerName first",
                 name);
      continue;
    }
    // "Default" and "UI" give 1 | 32 = 33.
    mask |= Bit(layer);
  }
  return mask;
}

void LayerMask::ResetLayerNames() {
  Names() = BuiltInNames();
}

}  // namespace engine
