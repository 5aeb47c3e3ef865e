/*
 * FillTriangles is asked for the part of a unit square that a fill shows, and answers with a flat
 * list of corners, three to a triangle. Area sums the triangles to check how much is shown, and
 * Covers probes single points to check which side it is on. A table of cases goes through both,
 * and a last test covers amounts and origins out of range.
 */
#include "engine/render/gl/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::gl {
namespace {

using Method = ui::Image::FillMethod;

// Half the cross product of two edges gives each triangle's area: (0,0), (1,0), (0,1) gives 0.5.
// The absolute value makes the winding irrelevant, and overlapping triangles count twice, so an
// overlap shows up as too large a sum. An empty list gives 0.
float Area(const std::vector<Vector2>& tris) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 ab = tris[i + 1] - tris[i];
    const Vector2 ac = tris[i + 2] - tris[i];
    area += std::abs(ab.x * ac.y - ab.y * ac.x) / 2;
  }
  return area;
}

bool Covers(const std::vector<Vector2>& tris, Vector2 p) {
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
    auto side = [](Vector2 u, Vector2 v, Vector2 w) {
      return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // A point is outside a triangle only if it lies to the left of one edge and to the right of
    // another. This works for either winding, and a point exactly on an edge counts as covered.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct Case {
  std::string name;
  Method method;
  // What the number selects depends on the method: 0 is the left for Horizontal, the bottom for
  // Vertical and a corner for Radial90.
  int origin;
  bool clockwise;
  float amount;
  float area;
  Vector2 inside;
  Vector2 outside;
};

TEST(FillGeometryTest, EachFillShowsTheRightShareOnTheRightSide) {
  // Coordinates run from 0 to 1 with y upwards. A horizontal fill of 0.3 from the left covers x up
  // to 0.3, so 0.1 is inside and 0.5 outside. A quarter of Radial360 from the bottom, clockwise,
  // is the lower left quadrant, which holds (0.2, 0.2) but not (0.8, 0.2).
  const std::vector<Case> cases = {
      {"horizontal from the left",
       Method::Horizontal,
       0,
       true,
       0.3f,
       0.3f,
       {0.1f, 0.5f},
       {0.5f, 0.5f}},
      {"horizontal from the right",
       Method::Horizontal,
       1,
       true,
       0.3f,
       0.3f,
       {0.9f, 0.5f},
       {0.5f, 0.5f}},
      {"vertical from the bottom",
       Method::Vertical,
       0,
       true,
       0.25f,
       0.25f,
       {0.5f, 0.1f},
       {0.5f, 0.5f}},
      {"vertical from the top",
       Method::Vertical,
       1,
       true,
       0.25f,
       0.25f,
       {0.5f, 0.9f},
       {0.5f, 0.5f}},
      // From the bottom, clockwise on screen goes to the left first.
      {"radial 360 bottom clockwise",
       Method::Radial360,
       0,
       true,
       0.25f,
       0.25f,
       {0.2f, 0.2f},
       {0.8f, 0.2f}},
      {"radial 360 bottom counterclockwise",
       Method::Radial360,
       0,
       false,
       0.25f,
       0.25f,
       {0.8f, 0.2f},
       {0.2f, 0.2f}},
      {"radial 360 top clockwise half",
       Method::Radial360,
       2,
       true,
       0.5f,
       0.5f,
       {0.8f, 0.5f},
       {0.2f, 0.5f}},
      {"radial 360 whole", Method::Radial360, 1, true, 1, 1, {0.05f, 0.95f}, {2, 2}},
      // The half circle stands on the bottom; clockwise starts from its left end.
      {"radial 180 bottom clockwise",
       Method::Radial180,
       0,
       true,
       0.5f,
       0.5f,
       {0.2f, 0.5f},
       {0.8f, 0.5f}},
      {"radial 180 left counterclockwise",
       Method::Radial180,
       3,
       false,
       0.5f,
       0.5f,
       {0.5f, 0.2f},
       {0.5f, 0.8f}},
      // Origin 0 is the bottom-right corner; clockwise starts along the bottom edge.
      {"radial 90 bottom-right clockwise",
       Method::Radial90,
       0,
       true,
       0.5f,
       0.5f,
       {0.2f, 0.05f},
       {0.95f, 0.8f}},
      {"radial 90 bottom-left counterclockwise",
       Method::Radial90,
       3,
       false,
       0.5f,
       0.5f,
       {0.8f, 0.05f},
       {0.05f, 0.8f}},
  };
  for (const Case& c : cases) {
    const std::vector<Vector2> tris = FillTriangles(c.method, c.origin, c.clockwise, c.amount);
    // The right area on the wrong side would pass this check, and a wrong share could pass the two
    // point checks, so each case needs all three.
    EXPECT_NEAR(Area(tris), c.area, 1e-4f) << c.name;
    EXPECT_TRUE(Covers(tris, c.inside)) << c.name;
    EXPECT_FALSE(Covers(tris, c.outside)) << c.name;
    for (const Vector2& p : tris) {
      EXPECT_TRUE(p.x >= -1e-5f && p.x <= 1 + 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f) << c.name;
    }
  }
}

TEST(FillGeometryTest, NothingShowsAtZeroAndBadAmountsAreClamped) {
  for (Method m : {Method::Horizontal, Method::Vertical, Method::Radial90, Method::Radial180,
                   Method::Radial360}) {
    EXPECT_TRUE(FillTriangles(m, 0, true, 0).empty());
    // NaN compares false with everything, so an ordinary range check can let it through; it has to
    // end up as nothing shown.
    EXPECT_TRUE(FillTriangles(m, 0, true, std::nanf("")).empty());
    EXPECT_TRUE(FillTriangles(m, 0, true, -2).empty());
    EXPECT_NEAR(Area(FillTriangles(m, 0, true, 7)), 1, 1e-4f);
    EXPECT_NEAR(Area(FillTriangles(m, 9, true, 1)), 1, 1e-4f) << "an unknown origin still fills";
  }
}

}  // namespace
}  // namespace engine::gl
