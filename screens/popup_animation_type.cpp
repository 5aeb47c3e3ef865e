/*
 * Converts the animation type to and from text and JSON, with the kNames table serving both
 * directions; JSON is written as a name but read as either a name or an integer.
 */
#include "screens/popup_animation_type.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<PopupAnimationType, std::string_view>, 7> kNames{{
    {PopupAnimationType::scale, "scale"},
    {PopupAnimationType::scaleX, "scaleX"},
    {PopupAnimationType::moveLeft, "moveLeft"},
    {PopupAnimationType::moveRight, "moveRight"},
    {PopupAnimationType::moveDown, "moveDown"},
    {PopupAnimationType::none, "none"},
    {PopupAnimationType::moveUp, "moveUp"},
}};

}  // namespace

std::string_view ToString(PopupAnimationType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  // Reached just by a value outside the table, such as one cast from a stray number.
  return "moveLeft";
}

std::optional<PopupAnimationType> ParsePopupAnimationType(std::string_view name) {
  for (const auto& [value, n] : kNames) {
    if (n == name) return value;
  }
  return std::nullopt;
}

void to_json(nlohmann::json& j, const PopupAnimationType& type) {
  j = std::string(ToString(type));
}

void from_json(const nlohmann::json& j, PopupAnimationType& type) {
  if (j.is_string()) {
    if (auto parsed = ParsePopupAnimationType(j.get_ref<const std::string&>())) {
      type = *parsed;
      return;
    }
  } else if (j.is_number_integer()) {
    const auto n = j.get<std::int64_t>();
    // The cast itself checks nothing, so this range must match the enum's values: 6 gives moveUp,
    // while 7 falls through to the throw, as an unknown name does.
    if (n >= 0 && n <= 6) {
      type = static_cast<PopupAnimationType>(n);
      return;
    }
  }
  throw nlohmann::json::type_error::create(302, "not a popup animation type", &j);
}

}  // namespace game
