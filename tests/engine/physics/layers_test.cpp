/*
 * Checks the table that maps layer numbers 0 to 31 to names, and the bit masks in which layer n is
 * bit n. The names are static state shared by all users of LayerMask. The fixture therefore resets
 * them after each test and clears the recent log before it, so that no names or errors leak into
 * the next one.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  LayersTest() { Log::ClearRecent(); }
  ~LayersTest() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayersTest, BuiltInAndGameLayersAreFoundByName) {
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Ground"));
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Character"));
  struct Case {
    const char* name;
    int layer;
  };
  // Lookup is case-sensitive, and an unregistered name gives -1 rather than 0, which is a real
  // layer.
  for (const Case c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Ground", 8}, Case{"Character", 9},
                       Case{"ground", -1}, Case{"", -1}, Case{"Nothing", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(LayerMask::GetMask("Ground", "Character"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask("UI"), 1 << 5);
}

TEST_F(LayersTest, RenamingReplacesTheOldName) {
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Ground"));
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Floor"));
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Floor"), 8);
  ASSERT_TRUE(LayerMask::SetLayerName(8, ""));
  EXPECT_EQ(LayerMask::NameToLayer("Floor"), -1);
  // A reset brings the built-in names back instead of leaving the table empty.
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(LayersTest, BadLayersAndNamesAreRefusedWithAnError) {
  for (const int layer : {-1, 32, 1000}) {
    SCOPED_TRACE(layer);
    Log::ClearRecent();
    EXPECT_FALSE(LayerMask::SetLayerName(layer, "Sky"));
    EXPECT_TRUE(Log::Contains("outside 0..31"));
    EXPECT_EQ(LayerMask::LayerToName(layer), "");
  }
  Log::ClearRecent();
  // The unknown name adds no bit and is logged, while UI still contributes 1 << 5 = 32.
  EXPECT_EQ(LayerMask::GetMask("Sky", "UI"), 1 << 5);
  EXPECT_TRUE(Log::Contains("'Sky'"));
}

TEST_F(LayersTest, MaskContainsItsLayersUpToTheLast) {
  const LayerMask mask(LayerMask::Bit(0) | LayerMask::Bit(31));
  EXPECT_TRUE(mask.Contains(0));
  EXPECT_TRUE(mask.Contains(31));
  EXPECT_FALSE(mask.Contains(30));
  // Layers outside 0..31 have to be turned away before any shift: shifting a 32-bit value by 32 or
  // by -1 is undefined in C++.
  EXPECT_FALSE(mask.Contains(32));
  EXPECT_FALSE(mask.Contains(-1));
  EXPECT_TRUE(LayerMask(LayerMask::kEverything).Contains(31));
}

}  // namespace
}  // namespace engine
