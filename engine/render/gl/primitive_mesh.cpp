#include "engine/render/gl/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace engine::gl {
namespace {

constexpr float kRadius = 0.5f;

// Appends a triangle, turning it round when its winding disagrees with the normals (so the
// generators below need not track winding by hand), and drops slivers of no area (the poles).
void AddTriangle(PrimitiveMesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
  if (glm::dot(face, face) < 1e-14f) return;
  if (glm::dot(face, a.normal + b.normal + c.normal) < 0) {
    m.vertices.insert(m.vertices.end(), {a, c, b});
  } else {
    m.vertices.insert(m.vertices.end(), {a, b, c});
  }
}

void AddQuad(PrimitiveMesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
             const MeshVertex& d) {
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

float Angle(int segment) {
  return 2 * math::kPi * static_cast<float>(segment) / kRoundSegments;
}

void AddBox(PrimitiveMesh& m) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vector3 n(0);
      n[axis] = sign;
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      MeshVertex corner[4];
      const float us[4] = {-1, 1, 1, -1};
      const float vs[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        Vector3 p(0);
        p[axis] = sign * 0.5f;
        p[u] = us[i] * 0.5f;
        p[v] = vs[i] * 0.5f;
        corner[i] = {p, n};
      }
      AddQuad(m, corner[0], corner[1], corner[2], corner[3]);
    }
  }
}

// A band of a surface of revolution about y between two rings, each ring given by its
// height, radius and the normal's (radial, vertical) parts.
struct Ring {
  float y, radius, normalRadial, normalY;
};

MeshVertex OnRing(const Ring& r, int segment) {
  const float a = Angle(segment);
  const Vector3 radial(std::cos(a), 0, std::sin(a));
  return {radial * r.radius + Vector3(0, r.y, 0),
          glm::normalize(radial * r.normalRadial + Vector3(0, r.normalY, 0))};
}

void AddBand(PrimitiveMesh& m, const Ring& lower, const Ring& upper) {
  for (int s = 0; s < kRoundSegments; ++s) {
    AddQuad(m, OnRing(lower, s), OnRing(lower, s + 1), OnRing(upper, s + 1), OnRing(upper, s));
  }
}

void AddCap(PrimitiveMesh& m, float y, float radius, float facing) {
  const MeshVertex centre{{0, y, 0}, {0, facing, 0}};
  for (int s = 0; s < kRoundSegments; ++s) {
    const Ring ring{y, radius, 0, facing};
    AddTriangle(m, centre, OnRing(ring, s), OnRing(ring, s + 1));
  }
}

// A hemisphere (or a whole sphere) as rings from latitude `from` to `to` (radians, 0 at the
// north pole), centred at height `centreY`.
void AddSphereRings(PrimitiveMesh& m, float centreY, float from, float to, int rings) {
  for (int i = 0; i < rings; ++i) {
    const float t0 = from + (to - from) * static_cast<float>(i) / rings;
    const float t1 = from + (to - from) * static_cast<float>(i + 1) / rings;
    const Ring upper{centreY + kRadius * std::cos(t0), kRadius * std::sin(t0), std::sin(t0),
                     std::cos(t0)};
    const Ring lower{centreY + kRadius * std::cos(t1), kRadius * std::sin(t1), std::sin(t1),
                     std::cos(t1)};
    AddBand(m, lower, upper);
  }
}

void AddCone(PrimitiveMesh& m) {
  // The side's normal leans up by the slope: height 1 over radius 0.5.
  const Vector2 slope = glm::normalize(Vector2(1.f, kRadius));
  for (int s = 0; s < kRoundSegments; ++s) {
    const Ring base{-0.5f, kRadius, slope.x, slope.y};
    // Each apex vertex takes the normal halfway between its two base vertices.
    const float mid = (Angle(s) + Angle(s + 1)) / 2;
    const MeshVertex apex{
        {0, 0.5f, 0},
        glm::normalize(Vector3(std::cos(mid) * slope.x, slope.y, std::sin(mid) * slope.x))};
    AddTriangle(m, OnRing(base, s), OnRing(base, s + 1), apex);
  }
  AddCap(m, -0.5f, kRadius, -1);
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(Primitive primitive) {
  PrimitiveMesh m;
  switch (primitive) {
    case Primitive::Box:
      AddBox(m);
      break;
    case Primitive::Sphere:
      AddSphereRings(m, 0, 0, math::kPi, kRoundSegments / 2);
      break;
    case Primitive::Capsule:
      AddSphereRings(m, 0.5f, 0, math::kPi / 2, kRoundSegments / 4);
      AddBand(m, {-0.5f, kRadius, 1, 0}, {0.5f, kRadius, 1, 0});
      AddSphereRings(m, -0.5f, math::kPi / 2, math::kPi, kRoundSegments / 4);
      break;
    case Primitive::Cylinder:
      AddBand(m, {-1, kRadius, 1, 0}, {1, kRadius, 1, 0});
      AddCap(m, 1, kRadius, 1);
      AddCap(m, -1, kRadius, -1);
      break;
    case Primitive::Cone:
      AddCone(m);
      break;
    case Primitive::Plane: {
      const Vector3 up(0, 1, 0);
      AddQuad(m, {{-5, 0, -5}, up}, {{5, 0, -5}, up}, {{5, 0, 5}, up}, {{-5, 0, 5}, up});
      break;
    }
    case Primitive::Quad: {
      const Vector3 back(0, 0, -1);
      AddQuad(m, {{-0.5f, -0.5f, 0}, back}, {{0.5f, -0.5f, 0}, back}, {{0.5f, 0.5f, 0}, back},
              {{-0.5f, 0.5f, 0}, back});
      break;
    }
  }
  return m;
}

float BoundingRadius(const PrimitiveMesh& mesh) {
  float farthest = 0;
  for (const MeshVertex& v : mesh.vertices) farthest = std::max(farthest, glm::length(v.position));
  return farthest;
}

IndexedMesh Indexed(const PrimitiveMesh& mesh) {
  // Keyed by the vertex's bytes, so equal means bit for bit the same input to the shader.
  using Key = std::array<unsigned char, sizeof(MeshVertex)>;
  std::map<Key, std::uint32_t> seen;
  IndexedMesh out;
  out.indices.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    Key key;
    std::memcpy(key.data(), &v, sizeof(MeshVertex));
    const auto [it, added] = seen.emplace(key, static_cast<std::uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace engine::gl
