/*
 * Passes a click's record to the current bow and compares the two records every late update, so
 * the highlight follows however the bow's record changed.
 */
#include "game/bow/button_select_emoji.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/bow/bow.h"

namespace game {

void ButtonSelectEmoji::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    // The second argument is the key by which OnDestroy removes this listener.
    button->onClick.AddListener([this] { ActionChooseEmoji(); }, this);
  }
}

void ButtonSelectEmoji::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.RemoveListener(this);
}

bool ButtonSelectEmoji::selected() const {
  const Bow* bow = Bow::instance();
  return bow && emojiAnimationData && bow->currentEmojiAnimationData == emojiAnimationData;
}

void ButtonSelectEmoji::ShowSelected() {
  const bool on = selected();
  // The mark's own state is checked too, since it may start out active while shown_ is false.
  if (on == shown_ && (!selectedMark || selectedMark->activeSelf() == on)) return;
  shown_ = on;
  if (engine::GameObject* mark = selectedMark.get()) mark->SetActive(on);
  transform().SetLocalScale(engine::Vector3(on ? kSelectedScale : 1.f));
}

void ButtonSelectEmoji::ActionChooseEmoji() {
  if (Bow* bow = Bow::instance()) bow->SetArrowEmoji(emojiAnimationData);
}

}  // namespace game
