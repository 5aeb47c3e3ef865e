/*
 * Ties one shop button to one bow: enabling it checks the id and draws its state, and a tap either
 * selects the bow or shows a toast. Ownership and selection live in UserData, so the views are
 * redrawn from there after a change.
 */
#include "screens/button_select_bow.h"

#include "engine/ui/button.h"
#include "game/bow/bow.h"
#include "screens/bow_choice.h"
#include "screens/popup_shop.h"
#include "screens/screen_toast.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_data.h"

namespace game {

void ButtonSelectBow::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    // The second argument is the key by which OnDestroy removes the listener, whose closure would
    // otherwise outlive this object.
    button->onClick.AddListener([this] { OnClick(); }, this);
  }
}

void ButtonSelectBow::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.RemoveListener(this);
}

void ButtonSelectBow::OnEnable() {
  const int count = static_cast<int>(BowData::Instance().bowInfors.size());
  if (bowId < 1 || bowId > count) {
    gameObject().SetActive(false);
    return;
  }
  UpdateView();
}

void ButtonSelectBow::UpdateView() {
  isUnlocked = UserData::IsBowUnlocked(bowId);
  if (const BowInfor* bow = BowData::Instance().Find(bowId); bow && icBow) {
    icBow->SetSprite(bow->icBow);
    icBow->SetNativeSize();
  }
  // Compares with the corrected selection, so bow 1 gets the tick when the stored id is outside
  // the catalogue.
  if (objTick) objTick->SetActive(bowId == SelectedBowOrFirst());
  if (objLock) objLock->SetActive(!isUnlocked);
}

void ButtonSelectBow::OnClick() {
  // Asks UserData again because isUnlocked dates from the last UpdateView.
  if (UserData::IsBowUnlocked(bowId)) {
    SetSelected();
  } else {
    ShowScreenToast(kLockedText);
  }
}

void ButtonSelectBow::SetSelected() {
  // Stored before the refreshes, since the ticks are drawn from the stored selection. The shop and
  // the level's bow may each be absent.
  UserData::SetSelectedBow(bowId);
  PopupShop* shop = PopupShop::instance();
  if (shop && shop->shopBow) shop->shopBow->UpdateSkin();
  if (Bow* bow = Bow::instance()) bow->UpdateSkin();
  if (shop) shop->UpdateView();
}

}  // namespace game
