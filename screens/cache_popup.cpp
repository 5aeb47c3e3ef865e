/*
 * Makes a child screen on demand and ties its showing to this object: OnEnable reuses the copy
 * held in screen_ or sends the first showing through OnShow, and the popup's completion callback
 * later switches this object off.
 */
#include "screens/cache_popup.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace game {

void CachePopup::OnEnable() {
  if (engine::GameObject* made = screen_.get()) {
    made->SetActive(true);
    return;
  }
  OnShow();
}

void CachePopup::OnShow() {
  if (!screen_) {
    const std::string name = std::string(kFolder) + popupFileName;
    const engine::Prefab prefab = engine::Resources::LoadPrefab(name);
    if (!prefab) {
      engine::Log::Error("CachePopup: no screen template '{}'", name);
      return;
    }
    engine::GameObject* made = engine::Instantiate(prefab, &transform());
    if (!made) {
      engine::Log::Error("CachePopup: screen template '{}' could not be made", name);
      return;
    }
    // Stored before the AnimationPopup lookup, so a template without one is still made just once;
    // a failed load or copy leaves screen_ empty and the next showing tries again.
    screen_ = made;
    AnimationPopup* popup = made->GetComponentInChildren<AnimationPopup>(true);
    if (!popup) {
      engine::Log::Error("CachePopup: screen template '{}' has no AnimationPopup", name);
    } else {
      popup_ = popup;
      // A Ref, because the callback may run after this object is gone.
      engine::Ref<engine::GameObject> self(gameObject());
      popup->onCompleted = [self](bool isShow) {
        if (!isShow && self) self->SetActive(false);
      };
    }
  }
  if (engine::GameObject* made = screen_.get()) made->SetActive(true);
}

void CachePopup::OnHide() {
  if (AnimationPopup* popup = popup_.get()) {
    popup->OnHide();
    return;
  }
  gameObject().SetActive(false);
}

}  // namespace game
