// An authored override of one value: a switch and the value to use instead when it is on.
// Serialisable through its declared fields "enabled" and "newValue", so settings assets can
// carry one; a default-made toggle is off and hands every value back unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/fields.h"

namespace KobuToolKit {

template <class T>
struct ToggleType {
  bool enabled = false;
  T newValue{};

  // `newValue` when enabled, else `value`.
  T Handle(T value) const { return enabled ? newValue : value; }

  // Serves the subclasses too: each lists the same two fields under its own type.
  template <class Self>
  static void Fields(engine::FieldSet<Self>& f) {
    f("enabled", &ToggleType::enabled)("newValue", &ToggleType::newValue);
  }
};

struct BoolToggle : ToggleType<bool> {};
struct FloatToggle : ToggleType<float> {};
struct IntToggle : ToggleType<std::int32_t> {};
struct LongToggle : ToggleType<std::int64_t> {};
struct StringToggle : ToggleType<std::string> {};
struct DoubleToggle : ToggleType<double> {};

}  // namespace KobuToolKit
