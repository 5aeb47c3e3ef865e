#include "screens/button_debug.h"

#include "engine/ui/button.h"
#include "toolkit/common/kobu_common_const.h"

namespace game {

void ButtonDebug::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    button->onClick.AddListener([this] { OpenDebug(); }, this);
  }
}

void ButtonDebug::Start() {
  if (KobuToolKit::KobuCommonConst::DisableInGameDebug) gameObject().SetActive(false);
}

void ButtonDebug::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.RemoveListener(this);
}

void ButtonDebug::OpenDebug() {
  // Asked again at each click: a release switch set after this button started still holds.
  if (KobuToolKit::KobuCommonConst::DisableInGameDebug) return;
  if (engine::GameObject* screen = popupDebug.get()) screen->SetActive(true);
}

}  // namespace game
