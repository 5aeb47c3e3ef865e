/*
 * Connects a panel of test buttons to changes in the player's data and the running game. Awake
 * binds each button that is set to one method, and OnDestroy unbinds the same buttons. Methods
 * that work through the shop, cash counter, ad manager or connectivity gate test for it first,
 * since it may be absent. The level jump goes through ParseLevel, which rejects bad text before
 * anything is stored.
 */
#include "screens/popup_debug.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/debug_console_service.h"
#include "engine/ui/text.h"
#include "game/config/game_data.h"
#include "game/level/level_flow.h"
#include "screens/popup_shop.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/rate/api_rate_game.h"

namespace game {
namespace {

// Null when the owner has no child of that name or the child lacks a T.
template <class T>
T* ChildComponent(engine::Component& owner, std::string_view name) {
  engine::Transform* child = owner.transform().Find(name);
  return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void PopupDebug::Awake() {
  AnimationPopup::Awake();
  // OnHide is inherited from AnimationPopup. A button added to this table must also join the list
  // in OnDestroy, or its listener, which captures `this`, stays attached after the screen is gone.
  const std::pair<engine::Ref<engine::ui::Button>*, void (PopupDebug::*)()> bindings[] = {
      {&btnNoAds, &PopupDebug::NoAds},
      {&btnHideUI, &PopupDebug::HideUI},
      {&btnUnlockAll, &PopupDebug::UnlockAll},
      {&btnDebugView, &PopupDebug::DebugView},
      {&btnDebugCash, &PopupDebug::DebugCash},
      {&btnSelectedLevel, &PopupDebug::SelectedLevel},
      {&btnClose, &PopupDebug::OnHide},
      {&btnRate, &PopupDebug::ShowRate},
      {&btnCheckInternet, &PopupDebug::ShowCheckInternet},
  };
  for (const auto& [button, action] : bindings) {
    if (*button) (*button)->onClick.AddListener([this, action] { (this->*action)(); }, this);
  }
  if (engine::ui::InputField* field = inputField.get()) {
    field->SetTextComponent(ChildComponent<engine::ui::Text>(*field, "Text"));
    field->SetPlaceholder(ChildComponent<engine::ui::Graphic>(*field, "Placeholder"));
  }
}

void PopupDebug::OnDestroy() {
  for (const auto* button : {&btnNoAds, &btnHideUI, &btnUnlockAll, &btnDebugView, &btnDebugCash,
                             &btnSelectedLevel, &btnClose, &btnRate, &btnCheckInternet}) {
    if (*button) (*button)->onClick.RemoveListener(this);
  }
}

void PopupDebug::NoAds() {
  // The player data's flag is set even when there is no ad manager to tell.
  UserData::Setdebug_mode(true);
  if (KobuToolKit::Advertisements* ads = KobuToolKit::Advertisements::Instance()) {
    ads->debugMode = true;
  }
}

void PopupDebug::HideUI() {
  if (engine::ui::CanvasGroup* group = canvasGroupInGameUI.get()) {
    // A half-faded UI at 0.5 goes to 0 first; the next press brings it to 1.
    group->SetAlpha(group->alpha() == 0.f ? 1.f : 0.f);
  }
}

void PopupDebug::UnlockAll() {
  // Bow ids start at 1, not 0: a catalogue of 12 bows gives ids 1 to 12.
  const int bows = static_cast<int>(BowData::Instance().bowInfors.size());
  for (int id = 1; id <= bows; ++id) UserData::SetBowUnlocked(id);
  // A shop not made yet shows the new state when it first opens.
  if (PopupShop* shop = PopupShop::instance()) shop->UpdateView();
}

void PopupDebug::DebugView() {
  engine::DebugConsoleService& console = engine::DebugConsoleService::Current();
  console.SetVisible(!console.IsVisible());
}

void PopupDebug::DebugCash() {
  if (UserCash* cash = UserCash::instance()) {
    cash->UpdateCash(kDebugCash);
  } else {
    engine::Log::Warning("debug cash: there is no cash counter to pay through");
  }
}

// Trims spaces, reads a decimal int and checks it against the number of levels. " 12 " gives 12;
// "12a" stops before the end, "+5" is not accepted by from_chars and "99999999999" overflows, so
// those three give none.
std::optional<int> PopupDebug::ParseLevel(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, n);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  const GameData& config = GameData::Instance();
  // The limit is the smaller of totalLevel and the size of the config list, unless the list is
  // empty: 50 and 30 give 30, but 50 and 0 give 50.
  int levels = config.totalLevel;
  if (!config.ListLevelConfigs.empty() &&
      static_cast<int>(config.ListLevelConfigs.size()) < levels) {
    levels = static_cast<int>(config.ListLevelConfigs.size());
  }
  // from_chars accepts a minus sign, so "-3" gets this far and is refused here.
  if (n < 1 || n > levels) return std::nullopt;
  return n;
}

void PopupDebug::SelectedLevel() {
  // A missing field reads as empty text, which ParseLevel refuses.
  const std::string typed = inputField ? inputField->text() : std::string();
  const std::optional<int> level = ParseLevel(typed);
  if (!level) {
    engine::Log::Warning("debug level: '{}' names no level of the game; nothing changes",
                         engine::LoggableText(typed));
    return;
  }
  // The level and the count must both be stored before the load below, which works from the stored
  // level.
  UserData::SetSelectedLevel(*level);
  UserData::SetCountLevel(UserData::SelectedLevel());
  // LoadStoredLevel also puts the menu up over the new level.
  LevelFlow::LoadStoredLevel();
  gameObject().SetActive(false);
}

void PopupDebug::ShowRate() {
  KobuToolKit::APIRateGame::ForceShowRatePopup(nullptr);
}

void PopupDebug::ShowCheckInternet() {
  PopupCheckInternet* gate = popupCheckInternet.get();
  if (!gate) {
    engine::Log::Warning("debug: no connectivity gate to show");
    return;
  }
  // Changes nothing when the gate is already up; this screen closes either way.
  gate->ForceShow();
  OnHide();
}

}  // namespace game
