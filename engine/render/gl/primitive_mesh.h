// PrimitiveMesh: the triangles of each built-in primitive, made once on the CPU and uploaded
// by the scene renderer. Sizes and orientation are those of engine/render/primitive.h. Every
// triangle winds so that the cross product (b - a) x (c - a) points out of the surface, the
// same way its vertex normals point; the renderer's face culling relies on that.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/primitive.h"

namespace engine::gl {

struct MeshVertex {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 1, 0};  // unit length
};

// A triangle list (three vertices per triangle).
struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
};

// The same triangles, in the same order, with each distinct vertex stored once: what the GPU
// draws, so a vertex shared by neighbouring triangles is transformed once.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, into `vertices`
};

// Round primitives use this many segments around their axis; enough for a figure's head
// to read as round at phone size without costing a software renderer much.
inline constexpr int kRoundSegments = 24;

PrimitiveMesh BuildPrimitiveMesh(Primitive primitive);
// Vertices equal in position and normal (exactly) become one.
IndexedMesh Indexed(const PrimitiveMesh& mesh);
// The distance from the mesh's origin to its farthest vertex.
float BoundingRadius(const PrimitiveMesh& mesh);

}  // namespace engine::gl
