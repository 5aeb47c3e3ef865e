/*
 * Packs rectangles into a fixed-size sheet until it is full and checks that they stay apart and
 * inside it. Place returns a position, or nothing when the piece does not fit, and Clear makes the
 * sheet usable again.
 */
#include "engine/render/gl/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::gl {
namespace {

struct Placed {
  glm::ivec2 at;
  glm::ivec2 size;
};

bool Overlap(const Placed& a, const Placed& b) {
  // The comparisons are strict, so touching edges do not overlap: a piece 20 wide at x 0 and
  // another at x 20 give 20 < 20, which is false.
  return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
         b.at.y < a.at.y + a.size.y;
}

TEST(ShelfPackerTest, PiecesNeverOverlapOrLeaveTheSheetUntilItIsFull) {
  ShelfPacker packer(128, 128);
  std::vector<Placed> placed;
  const glm::ivec2 sizes[] = {{20, 30}, {10, 12}, {33, 30}, {7, 7}, {40, 18}};
  // The loop ends when Place refuses a piece; the assertion on i stops a packer that would go on
  // accepting.
  for (int i = 0;; ++i) {
    const glm::ivec2 size = sizes[i % 5];
    const auto at = packer.Place(size.x, size.y);
    if (!at) break;
    ASSERT_LT(i, 1000) << "a 128 x 128 sheet cannot take a thousand pieces";
    const Placed p{*at, size};
    EXPECT_GE(p.at.x, 0);
    EXPECT_GE(p.at.y, 0);
    EXPECT_LE(p.at.x + size.x, 128);
    EXPECT_LE(p.at.y + size.y, 128);
    for (const Placed& other : placed) ASSERT_FALSE(Overlap(p, other)) << "piece " << i;
    placed.push_back(p);
  }
  EXPECT_GT(placed.size(), 15u) << "the sheet holds a fair share before it is full";
  packer.Clear();
  EXPECT_TRUE(packer.Place(20, 30).has_value()) << "an emptied sheet takes pieces again";
}

TEST(ShelfPackerTest, PiecesBiggerThanTheSheetOrEmptyAreRefused) {
  ShelfPacker packer(64, 64);
  EXPECT_FALSE(packer.Place(65, 10));
  EXPECT_FALSE(packer.Place(10, 64)) << "the padding must fit too";
  EXPECT_FALSE(packer.Place(0, 10));
  // 63 fits where 64 does not, so the padding takes at most one pixel on each axis.
  EXPECT_TRUE(packer.Place(63, 63));
}

}  // namespace
}  // namespace engine::gl
