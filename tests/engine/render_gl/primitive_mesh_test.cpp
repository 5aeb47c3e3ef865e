/*
 * Checks the vertex data of the built-in primitives: extents, winding, normals and indexed form.
 * BuildPrimitiveMesh gives a flat triangle list, three vertices to a triangle, and most checks
 * walk that list for the shapes in kAll. PrimitiveLocalBounds is the yardstick, both for the
 * extents and for the centre from which outward is judged. Indexed takes the same list and is
 * compared with it corner by corner.
 */
#include "engine/render/gl/primitive_mesh.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine::gl {
namespace {

// The loops below cover just what is listed here, so a new primitive has to be added by hand to be
// checked.
constexpr Primitive kAll[] = {Primitive::Box,      Primitive::Sphere, Primitive::Capsule,
                              Primitive::Cylinder, Primitive::Cone,   Primitive::Plane,
                              Primitive::Quad};

TEST(PrimitiveMeshTest, EachMeshFillsExactlyItsDocumentedBox) {
  for (Primitive p : kAll) {
    const PrimitiveMesh mesh = BuildPrimitiveMesh(p);
    ASSERT_FALSE(mesh.vertices.empty()) << PrimitiveName(p);
    ASSERT_EQ(mesh.vertices.size() % 3, 0u) << PrimitiveName(p);
    // The box starts with no size at the first vertex, so the origin is not counted in unless the
    // mesh reaches it.
    Bounds b{mesh.vertices[0].position, {0, 0, 0}};
    for (const MeshVertex& v : mesh.vertices) b.Encapsulate(v.position);
    const Bounds expected = PrimitiveLocalBounds(p);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min()[axis], expected.min()[axis], 1e-4f)
          << PrimitiveName(p) << " axis " << axis;
      EXPECT_NEAR(b.max()[axis], expected.max()[axis], 1e-4f)
          << PrimitiveName(p) << " axis " << axis;
    }
  }
}

// Face culling keeps the side a triangle's winding points to; a triangle wound against its
// normals would vanish when seen from outside.
TEST(PrimitiveMeshTest, EveryTriangleWindsTowardsItsNormalsAndTheNormalsPointOutward) {
  for (Primitive p : kAll) {
    const PrimitiveMesh mesh = BuildPrimitiveMesh(p);
    const Vector3 centre = PrimitiveLocalBounds(p).center;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[i];
      const MeshVertex& b = mesh.vertices[i + 1];
      const MeshVertex& c = mesh.vertices[i + 2];
      // The cross product points to the side the winding faces, and its length is twice the
      // triangle's area. A zero length means a collapsed triangle, which has no side at all.
      const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::length(face), 0) << PrimitiveName(p) << " triangle " << i / 3;
      for (const MeshVertex* v : {&a, &b, &c}) {
        ASSERT_NEAR(glm::length(v->normal), 1, 1e-4f) << PrimitiveName(p);
        // A positive dot product allows smooth normals that lean away from the flat face by less
        // than 90 degrees; asking for equal directions would fail on round shapes.
        ASSERT_GT(glm::dot(face, v->normal), 0) << PrimitiveName(p) << " triangle " << i / 3;
      }
      // Flat shapes have no inside: their centre lies in the plane of their triangles, so the dot
      // product below would be about zero.
      if (p != Primitive::Plane && p != Primitive::Quad) {
        const Vector3 mid = (a.position + b.position + c.position) / 3.f;
        ASSERT_GT(glm::dot(face, mid - centre), 0) << PrimitiveName(p) << " faces inward";
      }
    }
  }
}

TEST(PrimitiveMeshTest, FlatPrimitivesFaceTheDocumentedSide) {
  // The outward check above skips these two shapes, so the side they face is pinned here by the
  // exact normal.
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Plane).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 1, 0));
  }
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Quad).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 0, -1));
  }
}

// The GPU draws the indexed form: it must be the very same triangles in the same order (so
// the pictures do not change), with shared corners stored once.
TEST(PrimitiveMeshTest, TheIndexedFormIsTheSameTrianglesWithSharedCornersStoredOnce) {
  for (Primitive p : kAll) {
    const PrimitiveMesh list = BuildPrimitiveMesh(p);
    const IndexedMesh indexed = Indexed(list);
    // One index per corner of the list lets corner i be compared directly with index i below.
    ASSERT_EQ(indexed.indices.size(), list.vertices.size()) << PrimitiveName(p);
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
      ASSERT_LT(indexed.indices[i], indexed.vertices.size());
      const MeshVertex& v = indexed.vertices[indexed.indices[i]];
      ASSERT_EQ(v.position, list.vertices[i].position) << PrimitiveName(p) << " corner " << i;
      ASSERT_EQ(v.normal, list.vertices[i].normal) << PrimitiveName(p) << " corner " << i;
    }
    for (std::size_t a = 0; a < indexed.vertices.size(); ++a) {
      for (std::size_t b = a + 1; b < indexed.vertices.size(); ++b) {
        // Position alone may repeat: where faces meet at a hard edge, the same point is needed
        // once per normal.
        ASSERT_FALSE(indexed.vertices[a].position == indexed.vertices[b].position &&
                     indexed.vertices[a].normal == indexed.vertices[b].normal)
            << PrimitiveName(p) << ": a corner stored twice";
      }
    }
  }
  // Being under a quarter of the list's size means that a stored vertex serves more than four
  // triangle corners on average.
  EXPECT_LT(Indexed(BuildPrimitiveMesh(Primitive::Sphere)).vertices.size() * 4,
            BuildPrimitiveMesh(Primitive::Sphere).vertices.size())
      << "a sphere's corners are each shared by several triangles";
}

}  // namespace
}  // namespace engine::gl
