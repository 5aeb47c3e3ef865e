// ViewFrustum: the six planes of a camera's view volume, for skipping meshes that lie
// wholly outside it. The test is conservative (a sphere that bounds the mesh), so a skipped
// mesh is one that would have drawn no pixel: the picture stays the same, only cheaper.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine::gl {

class ViewFrustum {
 public:
  // From the matrix that takes world space to clip space (projection * view).
  explicit ViewFrustum(const Matrix4& viewProjection);

  // True when a mesh whose vertices all lie within `radius` of its model-space origin is,
  // under `model`, entirely beyond one of the planes. False for anything in doubt (touching a
  // plane, a matrix with NaN in it).
  bool Excludes(const Matrix4& model, float radius) const;

 private:
  std::array<Vector4, 6> planes_{};  // unit normals pointing into the volume
};

}  // namespace engine::gl
