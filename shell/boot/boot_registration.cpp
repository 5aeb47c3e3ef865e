#include "shell/boot/boot_registration.h"

#include "engine/assets/component_registry.h"
#include "screens/screens_registration.h"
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
  // The loading scene carries a screen (the age prompt) and loads before the shell is built.
  RegisterScreenComponents();
}

}  // namespace game
