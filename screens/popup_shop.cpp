/*
 * Runs the bow shop: tab switching, the random unlock paid in cash, and cash for a rewarded video.
 * Tabs are plain object switching: everything goes off, then one page and its button states come
 * on. UnlockRandom checks cash and a locked bow before it changes anything, then pays, raises the
 * price, stores ownership, shows the panel and selects the bow through its button. Prices, cash
 * and ownership live in UserData, so the shop itself holds no totals.
 */
#include "screens/popup_shop.h"

#include <fmt/format.h>

#include "game/ads/nolu_mobile_ad_implement.h"
#include "screens/screen_toast.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

PopupShop* PopupShop::instance() {
  return instance_.get();
}

void PopupShop::Awake() {
  AnimationPopup::Awake();
  instance_ = this;
  // Adds one of the shop's methods as a click listener owned by this, the key OnDestroy removes it
  // by; an unassigned button is skipped.
  const auto bind = [this](const engine::Ref<engine::ui::Button>& button,
                           void (PopupShop::*action)()) {
    if (engine::ui::Button* b = button.get())
      b->onClick.AddListener([this, action] { (this->*action)(); }, this);
  };
  bind(btnBack, &PopupShop::OnBackClick);
  bind(btnTapCommon, &PopupShop::OnCommonClick);
  bind(btnTapRare, &PopupShop::OnRareClick);
  bind(btnTapEpic, &PopupShop::OnEpicClick);
  bind(btnVideoCash, &PopupShop::OnVideoCashClick);
  bind(btnUnLockRandom, &PopupShop::UnlockRandom);
  bind(btnCloseNewSkin, &PopupShop::ClosePopupNewSkin);
}

void PopupShop::OnDestroy() {
  for (const auto* button : {&btnBack, &btnTapCommon, &btnTapRare, &btnTapEpic, &btnVideoCash,
                             &btnUnLockRandom, &btnCloseNewSkin}) {
    if (engine::ui::Button* b = button->get()) b->onClick.RemoveListener(this);
  }
  if (instance_.id() == id()) instance_.Reset();
}

void PopupShop::OnEnable() {
  AnimationPopup::OnEnable();
  UpdateViewUnlockRandom();
}

void PopupShop::UpdateViewUnlockRandom() {
  if (txtUnlockRandomPrice) {
    txtUnlockRandomPrice->SetText(fmt::format("{0}", UserData::UnlockRandomPrice()));
  }
}

void PopupShop::UpdateView() {
  for (const auto& button : buttonSelectBows) {
    if (button) button->UpdateView();
  }
}

void PopupShop::UpdateIcMain() {
  if (shopBow) shopBow->UpdateSkin();
}

void PopupShop::OnBackClick() {
  gameObject().SetActive(false);
}

// Turns off all three pages and both looks of each tab button, so a tab handler only has to name
// the four objects it wants on: its page, its own "On" look and the "Off" looks of the other two.
void PopupShop::DeActiveAllContainer() {
  for (const auto* o : {&containerCommon, &containerRare, &containerEpic, &btnCommonOn,
                        &btnCommonOff, &btnRareOn, &btnRareOff, &btnEpicOn, &btnEpicOff}) {
    Show(*o, false);
  }
}

void PopupShop::OnCommonClick() {
  DeActiveAllContainer();
  Show(containerCommon, true);
  Show(btnCommonOn, true);
  Show(btnRareOff, true);
  Show(btnEpicOff, true);
}

void PopupShop::OnRareClick() {
  DeActiveAllContainer();
  Show(containerRare, true);
  Show(btnCommonOff, true);
  Show(btnRareOn, true);
  Show(btnEpicOff, true);
}

void PopupShop::OnEpicClick() {
  DeActiveAllContainer();
  Show(containerEpic, true);
  Show(btnCommonOff, true);
  Show(btnRareOff, true);
  Show(btnEpicOn, true);
}

void PopupShop::UnlockRandom() {
  // Read once, so the check, the payment and the next price use the same figure. With 600 cash and
  // a price of 500, the player keeps 100 and the next unlock costs 750.
  const int price = UserData::UnlockRandomPrice();
  if (UserData::Cash() < price) {
    ShowScreenToast(kNotEnoughMoneyText);
    return;
  }
  // Picked before paying, so a player who owns every bow is not charged.
  const BowPick pick = IsBowLockedRandomAvailable();
  if (!pick.found) {
    ShowScreenToast(kAllUnlockedText);
    return;
  }
  // The on-screen counter takes a change, hence the minus; without one, the new total is written
  // straight to the store.
  if (UserCash* counter = UserCash::instance()) {
    counter->UpdateCash(-price);
  } else {
    UserData::SetCash(UserData::Cash() - price);
  }
  UserData::SetUnlockRandomPrice(price + kPriceStep);
  UpdateViewUnlockRandom();

  // Ownership is stored before the matching button is selected further down.
  UserData::SetBowUnlocked(pick.id);
  Show(popupNewSkin, true);
  if (const BowInfor* bow = BowData::Instance().Find(pick.id); bow && icNewSkin) {
    icNewSkin->SetSprite(bow->icBow);
    icNewSkin->SetNativeSize();
  }
  // pick.id is matched against bowId, and the first match ends the search.
  for (const auto& button : buttonSelectBows) {
    if (button && button->bowId == pick.id) {
      button->SetSelected();
      break;
    }
  }
}

void PopupShop::OnVideoCashClick() {
  engine::Ref<PopupShop> self(*this);
  NoluMobileAdImplement::RequestRewardedVideo(kPlacementVideoCash, [self] {
    if (self && self->cashReward) self->cashReward->AnimationCash(nullptr);
  });
}

void PopupShop::ClosePopupNewSkin() {
  Show(popupNewSkin, false);
}

// The numbers become the bow ids that UnlockRandom compares with, so the order of buttons in the
// hierarchy decides which bow each stands for. Reordering them and running this again reassigns
// the ids.
void PopupShop::Ref() {
  buttonSelectBows.clear();
  int next = 1;
  for (ButtonSelectBow* button : gameObject().GetComponentsInChildren<ButtonSelectBow>(true)) {
    button->bowId = next++;
    buttonSelectBows.emplace_back(*button);
  }
}

}  // namespace game
