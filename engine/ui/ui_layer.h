// The object layer the event system ray casts against: UI objects live on it.
#pragma once

namespace engine::ui {

constexpr int kUILayer = 5;

}  // namespace engine::ui
