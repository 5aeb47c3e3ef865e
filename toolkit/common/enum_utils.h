// Generic helpers over enumerations. C++ cannot list an enumeration's members, so a type
// takes part by specialising EnumMembers with its members in declaration order:
//
//   template <> struct EnumMembers<Colour> {
//     static constexpr std::array values{Colour::Red, Colour::Green};
//   };
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "engine/core/random.h"

namespace KobuToolKit {

template <class E>
struct EnumMembers;

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires {
  { EnumMembers<E>::values.size() } -> std::convertible_to<std::size_t>;
  { EnumMembers<E>::values[0] } -> std::convertible_to<E>;
};

class EnumUtils {
 public:
  // The first declared member.
  template <ListedEnum T>
  static T GetDefaultEnum() {
    static_assert(EnumMembers<T>::values.size() > 0, "an enumeration needs a member");
    return EnumMembers<T>::values.front();
  }

  // A member drawn uniformly by engine::Random, so seeded runs repeat.
  template <ListedEnum T>
  static T GetRandomEnum() {
    constexpr auto& values = EnumMembers<T>::values;
    static_assert(values.size() > 0, "an enumeration needs a member");
    return values[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(values.size())))];
  }
};

}  // namespace KobuToolKit
