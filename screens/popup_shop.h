// PopupShop: the bow shop, opened over the menu. Three tab pages of bow buttons (common,
// rare, epic), a turning preview of the bow in use, a button that unlocks a random locked
// bow for cash at a price that rises by kPriceStep per unlock (stored, from 500), and a
// button that pays a coin stream for a rewarded video. A newly unlocked bow is announced
// on a panel with its icon (closed by its own button) and becomes the bow in use.
//
// Authored fields: the AnimationPopup ones, "shopBow", "txtUnlockRandomPrice", "btnBack",
// "btnVideoCash", "btnUnLockRandom", "btnTapCommon", "btnTapRare", "btnTapEpic",
// "btnCommonOn", "btnCommonOff", "btnRareOn", "btnRareOff", "btnEpicOn", "btnEpicOff",
// "containerCommon", "containerRare", "containerEpic", "cashReward", "popupNewSkin",
// "icNewSkin", "btnCloseNewSkin", "buttonSelectBows". The shop made last is the instance.
// Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/animation_popup.h"
#include "screens/bow_choice.h"
#include "screens/button_select_bow.h"
#include "screens/cash_reward.h"
#include "screens/shop_bow.h"

namespace game {

class PopupShop : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupShop";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr int kPriceStep = 250;
  static constexpr const char* kPlacementVideoCash = "shop_more_cash";
  static constexpr const char* kNotEnoughMoneyText = "Not enough money!";
  static constexpr const char* kAllUnlockedText = "All bow were unlocked!";

  // The shop of the run, or null. Valid until the frame ends.
  static PopupShop* instance();

  engine::Ref<ShopBow> shopBow;
  engine::Ref<engine::ui::Text> txtUnlockRandomPrice;
  engine::Ref<engine::ui::Button> btnBack;
  engine::Ref<engine::ui::Button> btnVideoCash;
  engine::Ref<engine::ui::Button> btnUnLockRandom;
  engine::Ref<engine::ui::Button> btnTapCommon;
  engine::Ref<engine::ui::Button> btnTapRare;
  engine::Ref<engine::ui::Button> btnTapEpic;
  engine::Ref<engine::GameObject> btnCommonOn;
  engine::Ref<engine::GameObject> btnCommonOff;
  engine::Ref<engine::GameObject> btnRareOn;
  engine::Ref<engine::GameObject> btnRareOff;
  engine::Ref<engine::GameObject> btnEpicOn;
  engine::Ref<engine::GameObject> btnEpicOff;
  engine::Ref<engine::GameObject> containerCommon;
  engine::Ref<engine::GameObject> containerRare;
  engine::Ref<engine::GameObject> containerEpic;
  engine::Ref<CashReward> cashReward;
  engine::Ref<engine::GameObject> popupNewSkin;
  engine::Ref<engine::ui::Image> icNewSkin;
  engine::Ref<engine::ui::Button> btnCloseNewSkin;
  std::vector<engine::Ref<ButtonSelectBow>> buttonSelectBows;

  template <class S>
  static void Fields(S& f) {
    f.template Base<AnimationPopup>();
    f("shopBow", &PopupShop::shopBow)("txtUnlockRandomPrice", &PopupShop::txtUnlockRandomPrice)(
        "btnBack", &PopupShop::btnBack)("btnVideoCash", &PopupShop::btnVideoCash)(
        "btnUnLockRandom", &PopupShop::btnUnLockRandom)("btnTapCommon", &PopupShop::btnTapCommon)(
        "btnTapRare", &PopupShop::btnTapRare)("btnTapEpic", &PopupShop::btnTapEpic)(
        "btnCommonOn", &PopupShop::btnCommonOn)("btnCommonOff", &PopupShop::btnCommonOff)(
        "btnRareOn", &PopupShop::btnRareOn)("btnRareOff", &PopupShop::btnRareOff)(
        "btnEpicOn", &PopupShop::btnEpicOn)("btnEpicOff", &PopupShop::btnEpicOff)(
        "containerCommon", &PopupShop::containerCommon)("containerRare", &PopupShop::containerRare)(
        "containerEpic", &PopupShop::containerEpic)("cashReward", &PopupShop::cashReward)(
        "popupNewSkin", &PopupShop::popupNewSkin)("icNewSkin", &PopupShop::icNewSkin)(
        "btnCloseNewSkin", &PopupShop::btnCloseNewSkin)("buttonSelectBows",
                                                        &PopupShop::buttonSelectBows);
  }

  // Too little cash: "Not enough money!". Every bow owned: "All bow were unlocked!". Else
  // the price is paid, the next price stored, and a random locked bow owned and selected.
  void UnlockRandom();
  void UpdateView();
  void UpdateViewUnlockRandom();
  void UpdateIcMain();
  // Switched off at once (no exit animation).
  void OnBackClick();
  void OnCommonClick();
  void OnRareClick();
  void OnEpicClick();
  void DeActiveAllContainer();
  // The video: a coin stream on reward.
  void OnVideoCashClick();
  void ClosePopupNewSkin();
  // Collects the bow buttons under the shop in hierarchy order and numbers them 1, 2, ...
  void Ref();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PopupShop> instance_;
};

}  // namespace game
