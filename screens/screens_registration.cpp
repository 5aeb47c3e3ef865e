/*
 * Fills the engine's component registry with the screen classes, each under its own kTypeName
 * constant. The work is one flat list of calls that keeps no state here. A new screen component
 * needs its header included above and a line in the list.
 */
#include "screens/screens_registration.h"

#include "engine/assets/component_registry.h"
#include "screens/animation_popup.h"
#include "screens/back_key_handler.h"
#include "screens/button_debug.h"
#include "screens/button_select_bow.h"
#include "screens/cache_popup.h"
#include "screens/cash_reward.h"
#include "screens/popup_ask_age.h"
#include "screens/popup_check_internet.h"
#include "screens/popup_debug.h"
#include "screens/popup_ingame.h"
#include "screens/popup_menu.h"
#include "screens/popup_settings.h"
#include "screens/popup_shop.h"
#include "screens/popup_win.h"
#include "screens/shop_bow.h"
#include "screens/toggle_level.h"

namespace game {

// The key is the class's constant and not a second literal, so a changed kTypeName changes the
// registered name as well, and templates that use the old name have to change with it.
void RegisterScreenComponents() {
  using engine::ComponentRegistry;
  // The framework.
  ComponentRegistry::Register<AnimationPopup>(AnimationPopup::kTypeName);
  ComponentRegistry::Register<CachePopup>(CachePopup::kTypeName);
  // The menu, the HUD, settings and debug.
  ComponentRegistry::Register<PopupMenu>(PopupMenu::kTypeName);
  ComponentRegistry::Register<PopupIngame>(PopupIngame::kTypeName);
  ComponentRegistry::Register<PopupSettings>(PopupSettings::kTypeName);
  ComponentRegistry::Register<PopupDebug>(PopupDebug::kTypeName);
  ComponentRegistry::Register<ButtonDebug>(ButtonDebug::kTypeName);
  // One entry serves every level toggle of the debug screen; what differs between them comes from
  // their authored fields.
  ComponentRegistry::Register<ToggleLevel>(ToggleLevel::kTypeName);
  ComponentRegistry::Register<BackKeyHandler>(BackKeyHandler::kTypeName);
  // The win screen and the shop.
  ComponentRegistry::Register<CashReward>(CashReward::kTypeName);
  // PopupWin takes over AnimationPopup's fields through Base in its Fields, but still needs an
  // entry of its own, because lookup goes by its own name.
  ComponentRegistry::Register<PopupWin>(PopupWin::kTypeName);
  ComponentRegistry::Register<PopupShop>(PopupShop::kTypeName);
  ComponentRegistry::Register<ButtonSelectBow>(ButtonSelectBow::kTypeName);
  ComponentRegistry::Register<ShopBow>(ShopBow::kTypeName);
  // The connectivity gate and the age prompt.
  ComponentRegistry::Register<PopupCheckInternet>(PopupCheckInternet::kTypeName);
  ComponentRegistry::Register<PopupAskAge>(PopupAskAge::kTypeName);
}

}  // namespace game
