/*
 * Loads the bow table through its singleton and checks that ids 1 to 9 each give a bow whose icon
 * name ends in that id, while 0 and 10 give null.
 */
#include "shell/data/bow_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"

namespace game {
namespace {

TEST(ShippedBowData, ListsNineBowsWithTheirIconsInIdOrder) {
  engine::SetAssetsDir({});
  engine::Resources::ClearCache();
  const BowData& bows = BowData::Instance();
  ASSERT_EQ(bows.bowInfors.size(), 9u);
  for (int id = 1; id <= 9; ++id) {
    // A missing id ends the test here, before the next line dereferences the result.
    ASSERT_NE(bows.Find(id), nullptr) << id;
    EXPECT_EQ(bows.Find(id)->icBow, "bow_" + std::to_string(id));
  }
  EXPECT_EQ(bows.Find(0), nullptr);
  EXPECT_EQ(bows.Find(10), nullptr);
  engine::Resources::ClearCache();
}

}  // namespace
}  // namespace game
