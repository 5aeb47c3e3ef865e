// The bow shop: the random unlock's rising price and its refusals, choosing bows (owned,
// locked, out of the catalogue), the preview, and the video cash.
#include "screens/popup_shop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/screens_fixture.h"
#include "toolkit/ads/mediation/toast_no_video.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_canvas.h"

namespace game::testing {
namespace {

// Test access to the shop's parts. The helpers read what the player would see, so the tests
// compare the screen with the stored UserData.
class PopupShopTest : public ScreensTest {
 protected:
  // The shop is made switched off, so a test must store cash, owned bows and the selected bow
  // before calling this if the shop is to open with them. The 0.4 s pass before the test touches
  // anything.
  PopupShop& ShowShop() {
    PopupShop& shop = MakeScreen<PopupShop>("PopupShop");
    shop.gameObject().SetActive(true);
    tw_.Advance(0.4);
    return shop;
  }
  // What the toolkit's toast shows now ("" when it is off).
  static std::string Toast() {
    KobuToolKit::KobuCommonCanvas* ui = KobuToolKit::KobuCommon::UI();
    // Any missing link (no UI, another toast type, no label) gives "" too, so a failed lookup ends
    // in a failed text comparison and not in a null dereference.
    auto* toast = ui ? dynamic_cast<KobuToolKit::ToastNoVideo*>(ui->goToastNoVideo.get()) : nullptr;
    if (!toast || !toast->gameObject().activeInHierarchy() || !toast->text) return "";
    return toast->text->text();
  }
  // Bow ids count from 1 and the list from 0: id 4 is element 3. The id must lie within the list.
  static ButtonSelectBow& Button(PopupShop& shop, int id) { return *shop.buttonSelectBows[id - 1]; }
  static int ShownSkin(PopupShop& shop) {
    int shown = 0;
    for (std::size_t i = 0; i < shop.shopBow->ListSkins.size(); ++i) {
      // The first active skin stores its id, a further one turns the result into -1, and it stays
      // -1 because -1 counts as true. 0 means no skin is shown.
      if (shop.shopBow->ListSkins[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
    }
    return shown;  // -1: more than one
  }
};

TEST_F(PopupShopTest, EachUnlockPaysThePriceRaisesItBy250AndSelectsTheNewBow) {
  // 2250 is 500 + 750 + 1000, so the third purchase meets its price exactly and leaves nothing.
  UserData::SetCash(2250);
  PopupShop& shop = ShowShop();
  EXPECT_EQ(shop.txtUnlockRandomPrice->text(), "500");
  const int prices[] = {500, 750, 1000};
  int cashLeft = 2250;
  for (int price : prices) {
    SCOPED_TRACE(price);
    shop.UnlockRandom();
    cashLeft -= price;
    EXPECT_EQ(UserData::Cash(), cashLeft);
    EXPECT_EQ(UserData::UnlockRandomPrice(), price + 250);
    EXPECT_EQ(shop.txtUnlockRandomPrice->text(), std::to_string(price + 250));
    const int bow = UserData::SelectedBow();
    // The draw is random, so the test asks only for a bow other than the starting one, then checks
    // that the store, tick, lock, preview and panel agree on it.
    EXPECT_NE(bow, 1);
    EXPECT_TRUE(UserData::IsBowUnlocked(bow));
    EXPECT_TRUE(Button(shop, bow).objTick->activeSelf());
    EXPECT_FALSE(Button(shop, bow).objLock->activeSelf());
    EXPECT_FALSE(Button(shop, 1).objTick->activeSelf()) << "the tick moved";
    EXPECT_EQ(ShownSkin(shop), bow);
    ASSERT_TRUE(shop.popupNewSkin->activeSelf());
    EXPECT_EQ(shop.icNewSkin->sprite(), "bow_" + std::to_string(bow));
    // The panel is closed before the next round, so finding it active again proves that the next
    // unlock opened it.
    ASSERT_TRUE(shop.btnCloseNewSkin->Click());
    EXPECT_FALSE(shop.popupNewSkin->activeSelf());
  }
  EXPECT_EQ(UserData::Cash(), 0) << "cash exactly equal to the price buys the last one";
}

struct RefusalCase {
  const char* name;
  int cash;
  bool allOwned;
  const char* toast;
};

TEST_F(PopupShopTest, TheRandomUnlockRefusesWithoutTakingCash) {
  // The prices stay at 500 throughout, so 499 is one short. In the second case both refusals
  // apply, and the toast tells which is tested first.
  const RefusalCase cases[] = {
      {"too little cash", 499, false, "Not enough money!"},
      {"the cash test comes first", 100, true, "Not enough money!"},
      {"every bow owned", 5000, true, "All bow were unlocked!"},
  };
  PopupShop& shop = ShowShop();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::SetCash(c.cash);
    // Ownership is not undone between cases, so a case that needs locked bows must stand before
    // those that own them all.
    if (c.allOwned) OwnEveryBow();
    ASSERT_TRUE(shop.btnUnLockRandom->Click());
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(UserData::Cash(), c.cash);
    EXPECT_EQ(UserData::UnlockRandomPrice(), 500);
    EXPECT_FALSE(shop.popupNewSkin->activeSelf());
  }
}

TEST_F(PopupShopTest, OwnedBowsAreChosenByTapLockedOnesSaySo) {
  UserData::SetBowUnlocked(3);
  PopupShop& shop = ShowShop();
  ASSERT_TRUE(shop.btnTapRare->Click());
  EXPECT_TRUE(Button(shop, 4).objLock->activeSelf()) << "a page's buttons refresh as it opens";
  EXPECT_TRUE(shop.containerRare->activeSelf());
  EXPECT_FALSE(shop.containerCommon->activeSelf());
  EXPECT_TRUE(shop.btnRareOn->activeSelf());
  EXPECT_TRUE(shop.btnCommonOff->activeSelf());
  // OnClick is called directly, so the refusal comes from the button's own handler whatever state
  // its clickable part is in.
  Button(shop, 4).OnClick();
  EXPECT_EQ(Toast(), "Bow is locked!");
  EXPECT_EQ(UserData::SelectedBow(), 1);
  ASSERT_TRUE(shop.btnTapCommon->Click());
  Button(shop, 3).OnClick();
  EXPECT_EQ(UserData::SelectedBow(), 3);
  EXPECT_EQ(ShownSkin(shop), 3);
  EXPECT_TRUE(Button(shop, 3).objTick->activeSelf());
  EXPECT_FALSE(Button(shop, 1).objTick->activeSelf());
}

TEST_F(PopupShopTest, AStoredBowOutsideTheCatalogueShowsBowOneAndUnknownButtonsHide) {
  UserData::SetSelectedBow(42);
  PopupShop& shop = ShowShop();
  EXPECT_EQ(ShownSkin(shop), 1);
  EXPECT_TRUE(Button(shop, 1).objTick->activeSelf());
  ButtonSelectBow& stray = Button(shop, 2);
  // The first id past the catalogue. Switching the object off and on makes the button look its bow
  // up again, and it then hides itself.
  stray.bowId = BowCount() + 1;
  stray.gameObject().SetActive(false);
  stray.gameObject().SetActive(true);
  EXPECT_FALSE(stray.gameObject().activeSelf());
  shop.Ref();
  EXPECT_EQ(Button(shop, 2).bowId, 2) << "Ref numbers the buttons in hierarchy order";
}

TEST_F(PopupShopTest, TheVideoPaysACoinStreamAndBackClosesAtOnce) {
  // The ad facade must exist before the click, which would otherwise have no watched video to
  // answer it.
  WatchEveryVideo();
  PopupShop& shop = ShowShop();
  ASSERT_TRUE(shop.btnVideoCash->Click());
  tw_.Advance(2.6);
  EXPECT_EQ(UserData::Cash(), 500);
  EXPECT_TRUE(shop.gameObject().activeSelf()) << "the shop stays open";
  ASSERT_TRUE(shop.btnBack->Click());
  // No time passes between the click and this check, so closing must not wait for an animation.
  EXPECT_FALSE(shop.gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
