// The ad-unit record the remote delivers per network: taken whole or not at all.
#include "toolkit/remote_config/ad_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KobuToolKit {
namespace {

// Checks that AdKey::Parse yields either a complete record or none, and that ToJson writes text
// which Parse turns back into an equal record. Types are checked for the six known members alone,
// so an array or a number under another name does no harm.
TEST(AdKeyTest, ParsesTheSixMembersAndIgnoresOthers) {
  const auto key = AdKey::Parse(
      R"({"banner_id": "b", "interstitial_id": "i", "rewarded_id": "r", "app_open_id": "a",
          "native_id": "n", "mrec_id": "m", "unknown": [1], "banner": 3})");
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, (AdKey{"b", "i", "r", "a", "n", "m"}));
  EXPECT_EQ(AdKey::Parse(key->ToJson()), key);
}

TEST(AdKeyTest, RefusesAnythingButAnObjectOfTexts) {
  const std::vector<std::string> bad = {"",
                                        "not json",
                                        "[]",
                                        "\"b\"",
                                        "null",
                                        R"({"banner_id": 7})",
                                        R"({"banner_id": {"x": 1}})",
                                        R"({"banner_id": "b",)"};
  for (const std::string& text : bad) {
    // Declared inside the loop, so a reason left by an earlier text cannot pass for this one.
    std::string why;
    EXPECT_FALSE(AdKey::Parse(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  // A null counts as an absent member and leaves its text empty, whereas a number there refuses
  // the whole record.
  const auto withNull = AdKey::Parse(R"({"banner_id": null, "mrec_id": "m"})");
  ASSERT_TRUE(withNull);
  EXPECT_EQ(withNull->banner_id, "");
  EXPECT_EQ(withNull->mrec_id, "m");
}

}  // namespace
}  // namespace KobuToolKit
