/*
 * Runs the prompt as a set of conditions that are checked again after each input. The age buttons
 * go through Choose, which records that a choice was made, and the toggle reports its changes;
 * both paths end in RefreshContinue, which decides whether Continue shows. Awake attaches the
 * listeners and OnDestroy removes them, with `this` as the owner key on both sides.
 */
#include "screens/popup_ask_age.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/browser.h"
#include "engine/ui/image.h"
#include "screens/loading_hooks.h"
#include "toolkit/common/kobu_common_const.h"

namespace game {

void PopupAskAge::Awake() {
  const std::pair<engine::Ref<engine::ui::Button>*, void (PopupAskAge::*)()> bindings[] = {
      {&btnPolicy, &PopupAskAge::OpenPolicy},
      {&btnOver, &PopupAskAge::ChooseOver},
      {&btnUnder, &PopupAskAge::ChooseUnder},
      {&btnContinue, &PopupAskAge::Close},
  };
  for (const auto& [button, action] : bindings) {
    if (*button) (*button)->onClick.AddListener([this, action] { (this->*action)(); }, this);
  }
  if (acceptPolicyToggle) {
    acceptPolicyToggle->onValueChanged.AddListener([this](bool) { RefreshContinue(); }, this);
  }
  // Hides Continue from the start, since no age has been chosen yet.
  RefreshContinue();
}

void PopupAskAge::OnDestroy() {
  for (const auto* button : {&btnOver, &btnUnder, &btnPolicy, &btnContinue}) {
    if (*button) (*button)->onClick.RemoveListener(this);
  }
  if (acceptPolicyToggle) acceptPolicyToggle->onValueChanged.RemoveListener(this);
}

void PopupAskAge::OpenPolicy() {
  const std::string& link = KobuToolKit::KobuCommonConst::PolicyLink;
  if (link.empty()) {
    engine::Log::Warning("age prompt: no policy address in the settings");
    return;
  }
  engine::Browser::Open(link);
}

void PopupAskAge::ChooseOver() {
  Choose(btnOver.get(), btnUnder.get());
}

void PopupAskAge::ChooseUnder() {
  Choose(btnUnder.get(), btnOver.get());
}

void PopupAskAge::Choose(engine::ui::Button* chosen, engine::ui::Button* other) {
  // Stays true from here on; pressing the other age afterwards just swaps the two sprites.
  isClickSelectAge_ = true;
  const auto look = [](engine::ui::Button* button, const std::string& sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
  };
  look(other, sprDisable);
  look(chosen, sprEnable);
  RefreshContinue();
}

void PopupAskAge::RefreshContinue() {
  // Without a toggle the policy counts as not accepted, so Continue stays hidden.
  const bool accepted = acceptPolicyToggle && acceptPolicyToggle->isOn();
  if (btnContinue) btnContinue->gameObject().SetActive(accepted && isClickSelectAge_);
}

void PopupAskAge::Close() {
  // When the hooks are absent or the function is empty, the loading step is skipped and the prompt
  // still closes.
  if (LoadingHooks* hooks = LoadingHooks::Find(); hooks && hooks->actionActiveScene) {
    hooks->actionActiveScene();
  }
  gameObject().SetActive(false);
}

}  // namespace game
