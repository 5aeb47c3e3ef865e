// The placeholder that makes its screen from "Popups/<name>" on first use, reuses it, and is
// switched off by the screen's exit.
#include "screens/cache_popup.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "screens/popup_shop.h"
#include "tests/screens/screens_fixture.h"

namespace game::testing {
namespace {

class CachePopupTest : public ScreensTest {
 protected:
  // Switched off before the component is added, so the name is already set when a test first shows
  // it.
  CachePopup& Placeholder(const std::string& name) {
    engine::GameObject& o =
        engine::ui::CreateUIObject("ShopPlaceholder", engine::ui::GetRectTransform(*canvas));
    o.SetActive(false);
    auto* cache = o.AddComponent<CachePopup>();
    cache->popupFileName = name;
    return *cache;
  }
};

// Switching the placeholder on is what makes the screen, as its child. The second showing must
// find that same object, and a child count of 1 rules out a leftover copy.
TEST_F(CachePopupTest, TheScreenIsMadeOnceShownEachTimeAndItsExitSwitchesThePlaceholderOff) {
  CachePopup& cache = Placeholder("PopupShop");
  EXPECT_EQ(cache.screen(), nullptr) << "nothing is made before the first showing";
  cache.gameObject().SetActive(true);
  ASSERT_NE(cache.screen(), nullptr);
  ASSERT_NE(dynamic_cast<PopupShop*>(cache.popup()), nullptr);
  EXPECT_EQ(cache.screen()->transform().parent(), &cache.transform());
  EXPECT_TRUE(cache.screen()->activeInHierarchy());
  engine::GameObject* first = cache.screen();

  // Longer than the 0.3 s entrance, because a popup ignores OnHide while it is still entering.
  tw_.Advance(0.4);
  cache.OnHide();
  tw_.Advance(0.4);
  EXPECT_FALSE(cache.gameObject().activeSelf()) << "the exit switched the placeholder off";

  cache.gameObject().SetActive(true);
  EXPECT_EQ(cache.screen(), first) << "the same screen, not a second copy";
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(cache.transform().childCount(), 1);
}

// With no screen there is no exit to switch the placeholder off, so OnHide has to do it itself, at
// once and without the clock moving.
TEST_F(CachePopupTest, AMissingTemplateIsLoggedAndHidingSwitchesThePlaceholderOff) {
  CachePopup& cache = Placeholder("NoSuchScreen");
  // Cleared so that the message found below can only come from this showing.
  engine::Log::ClearRecent();
  cache.gameObject().SetActive(true);
  EXPECT_EQ(cache.screen(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Popups/NoSuchScreen"));
  cache.OnHide();
  EXPECT_FALSE(cache.gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
