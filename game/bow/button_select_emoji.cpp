#include "game/bow/button_select_emoji.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/bow/bow.h"

namespace game {

void ButtonSelectEmoji::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    button->onClick.AddListener([this] { ActionChooseEmoji(); }, this);
  }
}

void ButtonSelectEmoji::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.RemoveListener(this);
}

void ButtonSelectEmoji::ActionChooseEmoji() {
  if (Bow* bow = Bow::instance()) bow->SetArrowEmoji(emojiAnimationData);
}

}  // namespace game
