#include "engine/render/gl/view_frustum.h"

#include <cmath>

namespace engine::gl {
namespace {

// Rounding in the planes and the matrix must never skip a mesh that reaches into view.
constexpr float kSlack = 1e-3f;

}  // namespace

ViewFrustum::ViewFrustum(const Matrix4& m) {
  // A point is inside when -w <= x, y, z <= w in clip space: each bound is a plane made of
  // the matrix's last row plus or minus one of the others.
  const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vector4& p : planes_) {
    const float length = glm::length(Vector3(p));
    // A degenerate plane excludes nothing.
    p = length > 0 ? p / length : Vector4(0, 0, 0, 1);
  }
}

bool ViewFrustum::Excludes(const Matrix4& model, float radius) const {
  const Vector3 centre(model[3]);
  // The Frobenius norm bounds how far the linear part can stretch any vector, shear included.
  float norm2 = 0;
  for (int c = 0; c < 3; ++c) norm2 += glm::dot(Vector3(model[c]), Vector3(model[c]));
  const float reach = radius * std::sqrt(norm2) * (1 + kSlack) + kSlack;
  for (const Vector4& p : planes_) {
    // Written so that NaN compares false and keeps the mesh.
    if (glm::dot(Vector3(p), centre) + p.w < -reach) return true;
  }
  return false;
}

}  // namespace engine::gl
