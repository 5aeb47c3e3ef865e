// PoseCache: the motion each mesh shows for its character's animator state, worked out once
// per animator per frame. A mesh moves with the nearest enabled Animator on its own object
// or above it, about that animator's object (a character's feet); meshes without one stay
// as they are. Reads live objects, so use it only while the frame is being drawn (the
// render step), and Clear it before each frame.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::gl {

class PoseCache {
 public:
  // A figure that moves: where its animator's object stands, for its shadow.
  struct Figure {
    Vector3 feet{0, 0, 0};
    float lift = 0;  // world units its motion raises it off the ground
  };

  void Clear();
  // The matrix to put before the mesh's world matrix (identity when nothing moves it).
  const Matrix4& MotionOf(ObjectId meshRenderer);
  // The animated figures met by MotionOf since the last Clear.
  const std::vector<Figure>& figures() const { return figures_; }

 private:
  struct Entry {
    Matrix4 motion{1};
  };
  std::unordered_map<std::uint64_t, Entry> byAnimator_;
  std::vector<Figure> figures_;
  Matrix4 identity_{1};
};

}  // namespace engine::gl
