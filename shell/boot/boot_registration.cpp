#include "shell/boot/boot_registration.h"

#include "engine/assets/component_registry.h"
#include "shell/boot/canvas_match.h"
#include "shell/boot/fade_controller.h"
#include "shell/boot/loading_controller.h"
#include "shell/boot/main_controller.h"

namespace game {

void RegisterBootComponents() {
  engine::ComponentRegistry::Register<MainController>(MainController::kTypeName);
  engine::ComponentRegistry::Register<LoadingController>(LoadingController::kTypeName);
  engine::ComponentRegistry::Register<FadeController>(FadeController::kTypeName);
  engine::ComponentRegistry::Register<CanvasMatch>(CanvasMatch::kTypeName);
}

}  // namespace game
