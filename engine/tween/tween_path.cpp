/*
 * Turns a list of points into a curve that can be asked for a position by share of its length. The
 * constructor walks each segment through SegmentPoint in small steps and stores the running
 * distance at each step in table_. Evaluate goes the other way: it turns the fraction into a
 * distance, finds the two table entries around it, and converts that place back into a segment and
 * a local t for SegmentPoint. Both directions must use the same samplesPerSegment, since a table
 * index encodes segment and sample together.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type)
    : points_(std::move(points)), type_(type) {
  if (points_.empty()) points_.emplace_back(0, 0, 0);
  const int segments = static_cast<int>(points_.size()) - 1;
  const int samples = samplesPerSegment();
  table_.reserve(static_cast<std::size_t>(segments * samples + 1));
  table_.push_back(0);
  std::vector<float> atPoint{0};
  Vector3 previous = points_[0];
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= samples; ++i) {
      const Vector3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(samples));
      table_.push_back(table_.back() + glm::length(p - previous));
      previous = p;
    }
    // For linear points (0,0,0), (3,0,0), (3,1,0) the table is 0, 3, 4, and the fractions become
    // 0, 0.75, 1.
    atPoint.push_back(table_.back());
  }
  length_ = table_.back();
  fractions_.reserve(atPoint.size());
  for (float d : atPoint) fractions_.push_back(length_ > 0 ? d / length_ : 0.f);
  if (length_ > 0) fractions_.back() = 1.f;
}

Vector3 TweenPath::SegmentPoint(int segment, float t) const {
  const auto at = [&](int i) { return points_[static_cast<std::size_t>(i)]; };
  const Vector3 p1 = at(segment);
  const Vector3 p2 = at(segment + 1);
  // The ends are exact so the walk lands on every point, whatever the rounding below.
  if (t <= 0) return p1;
  if (t >= 1) return p2;
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
  const int last = static_cast<int>(points_.size()) - 1;
  // Mirrored phantom points at the ends keep the first and last segments from bending back.
  const Vector3 p0 = segment > 0 ? at(segment - 1) : 2.f * p1 - p2;
  const Vector3 p3 = segment + 2 <= last ? at(segment + 2) : 2.f * p2 - p1;
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

Vector3 TweenPath::Evaluate(float fraction) const {
  if (points_.size() == 1 || length_ <= 0) return points_.front();
  // Written as a negated test so that a NaN fraction also gives the first point.
  if (!(fraction > 0)) return points_.front();
  if (fraction >= 1) return points_.back();
  const float distance = fraction * length_;
  // The last sample at or before `distance`; zero-length stretches are stepped over.
  auto it = std::upper_bound(table_.begin(), table_.end(), distance);
  std::size_t i = static_cast<std::size_t>(std::distance(table_.begin(), it));
  // upper_bound gives the first entry beyond `distance`, so the interval begins one earlier. The
  // clamp keeps both i and i + 1 inside the table.
  i = std::clamp<std::size_t>(i, 1, table_.size() - 1) - 1;
  const float span = table_[i + 1] - table_[i];
  const float within = span > 0 ? std::clamp((distance - table_[i]) / span, 0.f, 1.f) : 0.f;
  const int samples = samplesPerSegment();
  const int segment = static_cast<int>(i) / samples;
  // With 24 samples per segment, i = 30 and within = 0.5 give segment 1 and t = 6.5 / 24, about
  // 0.27.
  const float t =
      (static_cast<float>(static_cast<int>(i) % samples) + within) / static_cast<float>(samples);
  return SegmentPoint(segment, t);
}

}  // namespace engine
