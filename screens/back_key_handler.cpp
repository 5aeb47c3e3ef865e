/*
 * Polls the key each frame and hands a press to HandleBack, which settles it on at most one target
 * and tells its caller whether it was taken.
 */
#include "screens/back_key_handler.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "screens/animation_popup.h"
#include "screens/cache_popup.h"
#include "screens/popup_check_internet.h"

namespace game {

void BackKeyHandler::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) HandleBack();
}

bool BackKeyHandler::HandleBack() {
  if (const PopupCheckInternet* gate = PopupCheckInternet::Instance();
      gate && gate->isCheckingInternet()) {
    return true;
  }
  for (const auto& target : targets) {
    engine::GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) continue;
    // The walk ends here even when Click returns false, so a refused button does not pass the
    // press to targets beneath it.
    if (auto* button = object->GetComponent<engine::ui::Button>()) return button->Click();
    if (auto* placeholder = object->GetComponent<CachePopup>()) {
      placeholder->OnHide();
      return true;
    }
    // A popup still animating ignores OnHide, yet the press counts as taken.
    if (auto* popup = object->GetComponent<AnimationPopup>()) {
      popup->OnHide();
      return true;
    }
    object->SetActive(false);
    return true;
  }
  return false;
}

}  // namespace game
