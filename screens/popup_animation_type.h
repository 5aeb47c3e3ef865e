// PopupAnimationType: how a screen enters and leaves (its content scales, stretches or slides
// in; `none` just appears). Files name the members ("moveLeft") or give their numbers.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace game {

enum class PopupAnimationType : std::int32_t {
  scale = 0,
  scaleX = 1,
  moveLeft = 2,
  moveRight = 3,
  moveDown = 4,
  none = 5,
  moveUp = 6,
};

std::string_view ToString(PopupAnimationType type);
std::optional<PopupAnimationType> ParsePopupAnimationType(std::string_view name);

// A member name or its number; anything else throws nlohmann's type_error (the field reader
// logs it and keeps the default).
void to_json(nlohmann::json& j, const PopupAnimationType& type);
void from_json(const nlohmann::json& j, PopupAnimationType& type);

}  // namespace game
