// TweenPath: the curve a path tween walks, a polyline or a Catmull-Rom spline through its
// points, parametrised by distance so a linear ease moves at constant speed. The spline
// passes exactly through every point; its length is measured by sampling.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
 public:
  TweenPath() = default;
  // `points` in order, the first being where the walk starts. An empty list makes a path of
  // one point at the origin.
  TweenPath(std::vector<Vector3> points, PathType type);

  // Units of the points' space; approximate (to well under 0.1 %) for Catmull-Rom.
  float length() const { return length_; }
  // The point `fraction` (clamped to [0, 1]) of the length along the path.
  Vector3 Evaluate(float fraction) const;
  // The fraction of the length at which each point lies: 0 for the first, 1 for the last
  // (all 0 on a path of zero length), never decreasing.
  const std::vector<float>& pointFractions() const { return fractions_; }
  const std::vector<Vector3>& points() const { return points_; }
  PathType type() const { return type_; }

  // Samples per spline segment for the length table.
  static constexpr int kSamplesPerSegment = 24;

 private:
  Vector3 SegmentPoint(int segment, float t) const;
  int samplesPerSegment() const { return type_ == PathType::Linear ? 1 : kSamplesPerSegment; }

  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  std::vector<float> table_;  // distance from the start at each sample, segment after segment
  std::vector<float> fractions_;
  float length_ = 0;
};

}  // namespace engine
