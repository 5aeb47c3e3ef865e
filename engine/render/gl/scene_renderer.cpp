/*
 * Draws the 3D part of a frame in two passes. DrawMeshes computes the instance data of the solid
 * and see-through meshes, uploads it in one buffer and draws the solid ones, which fill the depth
 * buffer. DrawBlended then layers shadows, see-through meshes, trails, particles and sprites over
 * them, reusing that buffer and the figures the pose cache gathered on the way. The order is
 * therefore fixed, and Init must have built the program and the shared mesh buffers first. Colours
 * leave both passes premultiplied by alpha.
 */
#include "engine/render/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/text_layout.h"
#include "engine/render/gl/view_frustum.h"

namespace engine::gl {
namespace {

// Attributes 0 and 1 come from the mesh; 2 to 7 come from the instance, with the model matrix
// split into four columns. The inverse transpose keeps normals perpendicular to the surface under
// uneven scaling. vDepth is view-space z, which the fog takes as growing away from the camera.
constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out float vDepth;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  vEmission = aEmission.rgb;
  vDepth = (uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// The ambient factor runs from 0.7 for a normal facing down to 1.15 for one facing up. The light
// curve maps a sum of 0.5 to about 0.63 and 1 to about 0.86, and never exceeds 1. Fog from 10 to
// 30 covers half the colour at depth 20; the 0.001 floor prevents a division by zero when start
// and end are equal. Fog is mixed in before the alpha multiply, so it fades with the surface.
constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in float vDepth;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  // Brighter from the sky than from the ground, so the shaded side of a flat colour still
  // shows its shape.
  vec3 ambient = uAmbient * mix(0.7, 1.15, 0.5 + 0.5 * n.y);
  // A soft shoulder instead of clipping: a sunlit face shows close to its authored colour,
  // the shaded side about half of it, and a strong sun never washes a colour out to white.
  vec3 light = vec3(1.0) - exp(-2.0 * (ambient + uLightColor * diffuse));
  vec3 lit = vColor.rgb * light + vEmission;
  if (uFog.z > 0.5) {
    float f = clamp((vDepth - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    lit = mix(lit, uFogColor, f);
  }
  fragColor = vec4(lit * vColor.a, vColor.a);
}
)";

// Pixel size glyphs of world-space texts are drawn at: emoji at their font's own size.
constexpr int kWorldGlyphPixels = 109;

// Leaves a little room for rounding; colours that pass are drawn with alpha exactly 1.
bool Opaque(const Color& c) {
  return c.a >= 0.999f;
}

Vector3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

BatchVertex At(const Vector3& p, Vector2 uv, const Vector4& color) {
  return {p, uv, color};
}

}  // namespace

SceneRenderer::SceneRenderer(TexturedBatch& batch, SpriteLibrary& sprites, GlyphAtlas& atlas)
    : batch_(batch), sprites_(sprites), atlas_(atlas) {}

// Needs the context still current. Ids are zero when Init stopped early, and those are skipped.
SceneRenderer::~SceneRenderer() {
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (meshIbo_) glDeleteBuffers(1, &meshIbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SceneRenderer::Init() {
  meshProgram_ = ShaderProgram::Build("meshes", kMeshVertexShader, kMeshFragmentShader);
  if (!meshProgram_.valid()) return false;
  viewProjectionUniform_ = meshProgram_.Uniform("uViewProjection");
  viewUniform_ = meshProgram_.Uniform("uView");
  toLightUniform_ = meshProgram_.Uniform("uToLight");
  lightColorUniform_ = meshProgram_.Uniform("uLightColor");
  ambientUniform_ = meshProgram_.Uniform("uAmbient");
  fogUniform_ = meshProgram_.Uniform("uFog");
  fogColorUniform_ = meshProgram_.Uniform("uFogColor");

  // Indexed, so each distinct corner goes through the vertex shader once per instance.
  std::vector<MeshVertex> all;
  std::vector<std::uint32_t> indices;
  // Relies on Quad being the highest primitive value: one numbered after it would get neither a
  // range nor a radius.
  for (int p = 0; p <= static_cast<int>(Primitive::Quad); ++p) {
    const PrimitiveMesh triangles = BuildPrimitiveMesh(static_cast<Primitive>(p));
    radii_[static_cast<std::size_t>(p)] = BoundingRadius(triangles);
    const IndexedMesh mesh = Indexed(triangles);
    // Noted before this mesh's indices are appended, so the range starts at its first one.
    ranges_[static_cast<std::size_t>(p)] = {indices.size(),
                                            static_cast<GLsizei>(mesh.indices.size())};
    const auto base = static_cast<std::uint32_t>(all.size());
    // Each mesh counts its vertices from 0, so they shift by what is already stored: with 24
    // vertices in place, index 3 becomes 27.
    for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    all.insert(all.end(), mesh.vertices.begin(), mesh.vertices.end());
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshIbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)),
               all.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so later draws only bind vao_ to have the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  for (GLuint a = 2; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 steps these attributes once per instance instead of once per vertex. Their
    // pointers are set in DrawInstances, for each group.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::Draw(const RenderFrame& frame) {
  // Reset ahead of the early return, so a frame without a camera reports no calls and leaves no
  // figures behind.
  drawCalls_ = 0;
  poses_.Clear();
  if (!frame.camera || !meshProgram_.valid()) return;
  const CameraView& cam = *frame.camera;
  cameraPosition_ = cam.position;
  cameraRight_ = cam.rotation * Vector3(1, 0, 0);
  cameraUp_ = cam.rotation * Vector3(0, 1, 0);
  const Matrix4 viewProjection = cam.projection * cam.view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawMeshes(frame, viewProjection);
  DrawBlended(frame, viewProjection);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection) {
  const CameraView& cam = *frame.camera;
  meshProgram_.Use();
  glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(viewUniform_, 1, GL_FALSE, glm::value_ptr(cam.view));
  Vector3 toLight(0, 1, 0);
  // Without a light the colour stays black, so the default direction has no effect and only
  // ambient light remains.
  Vector3 lightColor(0);
  if (frame.light) {
    // The light's direction is the way it shines; the shader wants the way back to it, at unit
    // length.
    toLight = -glm::normalize(frame.light->direction);
    lightColor = Rgb(frame.light->color) * frame.light->intensity;
  }
  glUniform3fv(toLightUniform_, 1, glm::value_ptr(toLight));
  glUniform3fv(lightColorUniform_, 1, glm::value_ptr(lightColor));
  const Vector3 ambient = Rgb(frame.settings.ambientLight);
  glUniform3fv(ambientUniform_, 1, glm::value_ptr(ambient));
  glUniform3f(fogUniform_, frame.settings.fogStartDistance, frame.settings.fogEndDistance,
              frame.settings.fog ? 1.f : 0.f);
  const Vector3 fogColor = Rgb(frame.settings.fogColor);
  glUniform3fv(fogColorUniform_, 1, glm::value_ptr(fogColor));

  // Opaque meshes grouped by primitive, and by whether the transform mirrors them (which
  // turns their winding round), so each group is one instanced call.
  // Meshes wholly outside the view draw no pixel, so they are left out: a software renderer
  // would shade every one of their vertices for nothing.
  std::array<std::vector<Instance>, 14> groups;
  const ViewFrustum view(viewProjection);
  blendedMeshes_.clear();
  for (const MeshDraw& m : frame.meshes) {
    if (!Opaque(m.color)) {
      // A mesh with zero alpha is dropped here. The other see-through ones wait for the second
      // pass and are not tested against the view.
      if (m.color.a > 0) blendedMeshes_.push_back(m);
      continue;
    }
    // Asked before the view test because MotionOf also records the figure: a character whose
    // meshes are out of view can still cast a shadow into it.
    const Matrix4 model = poses_.MotionOf(m.renderer) * m.world;
    if (view.Excludes(model, radii_[static_cast<std::size_t>(m.mesh)])) continue;
    // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // Two slots per primitive, plain then mirrored: primitive 2 mirrored goes to slot 5. Seven
    // primitives fill the 14 groups.
    const auto slot = static_cast<std::size_t>(m.mesh) * 2 + (mirrored ? 1 : 0);
    groups[slot].push_back({model,
                            {m.color.r, m.color.g, m.color.b, 1},
                            {m.emission.r, m.emission.g, m.emission.b, 0}});
  }
  // Solid groups go first in slot order, then the see-through meshes in the order of
  // blendedMeshes_. The loop below and DrawBlended both find their instances by this layout.
  instances_.clear();
  for (const auto& g : groups) instances_.insert(instances_.end(), g.begin(), g.end());
  for (const MeshDraw& m : blendedMeshes_) {
    const Matrix4 model = poses_.MotionOf(m.renderer) * m.world;
    instances_.push_back({model,
                          {m.color.r, m.color.g, m.color.b, m.color.a},
                          {m.emission.r, m.emission.g, m.emission.b, 0}});
  }
  if (instances_.empty()) return;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Growing to twice the need keeps a slowly rising count from resizing each frame: 100 instances
  // over a capacity of 64 make it 200.
  if (instances_.size() > instanceCapacity_) instanceCapacity_ = instances_.size() * 2;
  // Passing no data gives the buffer fresh storage, so the upload need not wait for draws still
  // reading the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
               nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                  instances_.data());
  std::size_t first = 0;
  for (std::size_t slot = 0; slot < groups.size(); ++slot) {
    const std::size_t count = groups[slot].size();
    if (count == 0) continue;
    // Even slots hold plain transforms, whose outer faces appear clockwise on screen; mirroring
    // turns them counter-clockwise. With the wrong setting, culling would remove the outside and
    // show the inside.
    glFrontFace(slot % 2 == 0 ? GL_CW : GL_CCW);
    DrawInstances(static_cast<Primitive>(slot / 2), first, count);
    // Empty slots added nothing to the buffer, so skipping them above keeps this in step.
    first += count;
  }
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

// Draws `count` instances of one primitive, starting at `firstInstance` in the instance buffer.
// The caller must have bound vao_, the mesh program and instanceVbo_ as the array buffer, because
// each attribute pointer captures the buffer bound at that moment.
void SceneRenderer::DrawInstances(Primitive primitive, std::size_t firstInstance,
                                  std::size_t count) {
  // GL 3.3 has no base instance: the instance attributes point at the group instead.
  const std::size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(
        2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
        reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(Vector4)));
  }
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<void*>(base + offsetof(Instance, emission)));
  const Range& r = ranges_[static_cast<std::size_t>(primitive)];
  // The offset into the index buffer is in bytes: first index 36 means 144.
  glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(r.firstIndex * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(count));
  ++drawCalls_;
}

void SceneRenderer::DrawBlended(const RenderFrame& frame, const Matrix4& viewProjection) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against the solid meshes' depth but write none, so they
  // cannot cut holes in each other.
  glDepthMask(GL_FALSE);

  batch_.Begin(viewProjection);
  AddShadows();
  // The batch holds flat quads that may be seen from either side, so culling is off before they
  // are drawn.
  glDisable(GL_CULL_FACE);
  batch_.Flush();

  if (!blendedMeshes_.empty()) {
    // The see-through meshes sit after the opaque ones in the instance buffer; draw them
    // one by one from the farthest.
    const std::size_t base = instances_.size() - blendedMeshes_.size();
    std::vector<std::size_t> order(blendedMeshes_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const Matrix4& view = frame.camera->view;
    // Column 3 of the model matrix is its translation, so meshes sort by their origins, not by
    // their nearest points.
    auto depth = [&](std::size_t i) { return (view * instances_[base + i].model[3]).z; };
    // Stable, so meshes at equal depth keep the frame's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depth(a) > depth(b); });
    // The batch drew in between, so the program is selected again. Its uniforms still hold the
    // values set in DrawMeshes, as they belong to the program.
    meshProgram_.Use();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glEnable(GL_CULL_FACE);
    for (std::size_t i : order) {
      const bool mirrored = glm::determinant(glm::mat3(instances_[base + i].model)) < 0;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
      DrawInstances(blendedMeshes_[i].mesh, base + i, 1);
    }
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
  }

  batch_.Begin(viewProjection);
  AddTrails(frame);
  AddParticles(frame);
  AddSprites(frame);
  batch_.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Lays one flat dot under each figure that DrawMeshes met, at its feet and not at its lifted
// height. On the ground the half-width is 0.42 and the alpha 0.28; at a lift of 0.4, fade is 0.4,
// giving about 0.32 and 0.11. The floor of 0.3 keeps a shadow under a figure however high it goes.
void SceneRenderer::AddShadows() {
  const GLuint dot = sprites_.dot().id();
  for (const PoseCache::Figure& f : poses_.figures()) {
    // Smaller and fainter the higher the figure is lifted.
    const float fade = std::clamp(1 - f.lift * 1.5f, 0.3f, 1.f);
    const float r = 0.42f * (0.6f + 0.4f * fade);
    const Vector4 color(0, 0, 0, 0.28f * fade);
    // Raised slightly so the quad does not fight for depth with ground at foot height.
    const Vector3 c = f.feet + Vector3(0, 0.02f, 0);
    batch_.AddQuad(
        dot, At(c + Vector3(-r, 0, -r), {0, 0}, color), At(c + Vector3(r, 0, -r), {1, 0}, color),
        At(c + Vector3(r, 0, r), {1, 1}, color), At(c + Vector3(-r, 0, r), {0, 1}, color));
  }
}

// Builds each trail as a ribbon turned towards the camera: every point gets a left and a right
// edge, and neighbouring points are joined by quads. Fewer than two points make no ribbon.
void SceneRenderer::AddTrails(const RenderFrame& frame) {
  const GLuint white = sprites_.white().id();
  for (const TrailDraw& trail : frame.trails) {
    const auto& v = trail.vertices;
    if (v.size() < 2) continue;
    std::vector<Vector3> left(v.size()), right(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The direction at a point runs from the one before it to the one after; an end point uses
      // itself in place of the missing neighbour.
      const Vector3 along =
          v[std::min(i + 1, v.size() - 1)].position - v[i > 0 ? i - 1 : 0].position;
      Vector3 side = glm::cross(along, cameraPosition_ - v[i].position);
      const float len = glm::length(side);
      // The cross product vanishes when points coincide or the trail heads straight at the camera;
      // the camera's right then stands in, avoiding a division by zero.
      side = len > 1e-6f ? side / len : cameraRight_;
      left[i] = v[i].position - side * (v[i].width / 2);
      right[i] = v[i].position + side * (v[i].width / 2);
    }
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      const Vector4 a = Premultiplied(v[i].color);
      const Vector4 b = Premultiplied(v[i + 1].color);
      // Neighbouring quads share their edge points and colours, so the ribbon has no gaps and its
      // colour blends along it.
      batch_.AddQuad(white, At(left[i], {0, 0}, a), At(right[i], {1, 0}, a),
                     At(right[i + 1], {1, 1}, b), At(left[i + 1], {0, 1}, b));
    }
  }
}

void SceneRenderer::AddParticles(const RenderFrame& frame) {
  const GLuint dot = sprites_.dot().id();
  for (const ParticleDraw& p : frame.particles) {
    if (p.size <= 0 || p.color.a <= 0) continue;
    // Offsets along the camera's own axes keep each particle square to the view; `size` is the
    // full width, hence the half.
    const Vector3 r = cameraRight_ * (p.size / 2);
    const Vector3 u = cameraUp_ * (p.size / 2);
    const Vector4 color = Premultiplied(p.color);
    batch_.AddQuad(dot, At(p.position - r - u, {0, 1}, color),
                   At(p.position + r - u, {1, 1}, color), At(p.position + r + u, {1, 0}, color),
                   At(p.position - r + u, {0, 0}, color));
  }
}

void SceneRenderer::AddSprites(const RenderFrame& frame) {
  for (const SpriteDraw& s : frame.sprites) {
    if (s.color.a <= 0 || s.extent.x <= 0 || s.extent.y <= 0) continue;
    // Unlike particles, sprites keep their own rotation and do not turn to the camera.
    const Vector3 right = s.rotation * Vector3(1, 0, 0);
    const Vector3 up = s.rotation * Vector3(0, 1, 0);
    const Vector4 color = Premultiplied(s.color);

    // Pieces in the picture's own unit box (x 0..width, y 0..1), fitted into the extent after.
    struct Piece {
      GLuint texture;
      Vector2 lo, hi;  // in the unit box, y up
      Vector2 uvTopLeft, uvBottomRight;
    };
    std::vector<Piece> pieces;
    float width = 1;
    if (!s.sprite.empty()) {
      const Texture* t = sprites_.Find(s.sprite);
      // The box is 1 high, so a 200 by 100 picture is 2 wide. A picture that is not found becomes
      // a plain square.
      width = t ? static_cast<float>(t->width()) / t->height() : 1.f;
      pieces.push_back({t ? t->id() : sprites_.white().id(), {0, 0}, {width, 1}, {0, 0}, {1, 1}});
    } else if (!s.text.empty()) {
      const float line = FontSet::EmojiHeight(kWorldGlyphPixels);
      float pen = 0;
      for (const std::string& cluster : SplitClusters(s.text)) {
        const AtlasGlyph* g = atlas_.Find(cluster, ui::FontStyle::Normal, kWorldGlyphPixels);
        // A cluster without a glyph takes no room; the ones after it close up.
        if (!g) continue;
        if (!g->blank) {
          // Centres the glyph on the line: 60 high on a line of 100 starts at 0.2 and ends at 0.8.
          const float y0 = (line - g->size.y) / 2 / line;
          pieces.push_back({atlas_.texture(),
                            {pen / line, y0},
                            {(pen + g->size.x) / line, y0 + g->size.y / line},
                            g->uvTopLeft,
                            g->uvBottomRight});
        }
        // Blank glyphs advance the pen too, which is what gives spaces their width.
        pen += g->advance;
      }
      width = pen / line;
    }
    if (pieces.empty() || width <= 0) continue;
    // Fit the width × 1 box into the extent, keeping its aspect.
    const float scale = std::min(s.extent.x / width, s.extent.y);
    // The lower left corner, placed so that the middle of the fitted box falls on the sprite's
    // position.
    const Vector3 origin = s.position - right * (width * scale / 2) - up * (scale / 2);
    for (const Piece& p : pieces) {
      auto corner = [&](float x, float y) {
        return origin + right * (x * scale) + up * (y * scale);
      };
      // The box's y runs up while texture v runs down, so the lower corners take the v of
      // uvBottomRight.
      batch_.AddQuad(p.texture,
                     At(corner(p.lo.x, p.lo.y), {p.uvTopLeft.x, p.uvBottomRight.y}, color),
                     At(corner(p.hi.x, p.lo.y), p.uvBottomRight, color),
                     At(corner(p.hi.x, p.hi.y), {p.uvBottomRight.x, p.uvTopLeft.y}, color),
                     At(corner(p.lo.x, p.hi.y), p.uvTopLeft, color));
    }
  }
}

}  // namespace engine::gl
