/*
 * Points the canvas on its own object at the current game controller's UI camera on each enable; a
 * camera that changes while the component stays enabled is picked up at the next enable.
 */
#include "shell/boot/canvas_match.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/level/game_controller.h"

namespace game {

void CanvasMatch::OnEnable() {
  auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
  if (!canvas) return;
  const GameController* controller = GameController::instance();
  engine::Ref<engine::Component> camera = controller ? controller->_cameraUI : nullptr;
  canvas->SetWorldCamera(camera);
  canvas->SetRenderMode(camera ? engine::ui::RenderMode::ScreenSpaceCamera
                               : engine::ui::RenderMode::ScreenSpaceOverlay);
}

}  // namespace game
