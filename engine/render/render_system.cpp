/*
 * Turns the registered components into a RenderFrame that a backend can draw. Render steps bursts
 * and trails first, then either builds and draws a frame or marks the stored one stale and tells
 * the backend to skip. lastFrame fills in a stale frame on demand. Both paths refill the same
 * frame_ object, so BuildFrame resets each optional part and clears each list before filling it.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/headless_render_backend.h"

namespace engine {
namespace {

CameraView ViewOf(const Camera& c) {
  CameraView v;
  v.camera = c.id();
  v.aspect = Camera::ScreenAspect();
  v.view = c.worldToCameraMatrix();
  // Uses the aspect stored just above, so the projection and the reported aspect cannot disagree.
  v.projection = c.projectionMatrix(v.aspect);
  v.position = c.transform().position();
  v.rotation = c.transform().rotation();
  v.fieldOfView = c.fieldOfView;
  v.nearClipPlane = c.nearClipPlane;
  v.farClipPlane = c.farClipPlane;
  return v;
}

}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<HeadlessRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() {
  return World::Current().GetSystem<RenderSystem>();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // Null is swapped for a headless backend, as in the constructor, because Render and backend()
  // dereference backend_ without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>();
}

Camera* RenderSystem::MainCamera() const {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  cameras_.ForEach([&](Camera& c) {
    // The first camera visited is only the fallback: a tagged one wins even when it is visited
    // later, and among several tagged ones the first is kept.
    if (!first) first = &c;
    if (!tagged && c.CompareTag("MainCamera")) tagged = &c;
  });
  return tagged ? tagged : first;
}

const RenderFrame& RenderSystem::lastFrame() const {
  // Set even when the frame is current, since this is what makes later Render calls build for a
  // backend that wants no frames.
  frameRead_ = true;
  if (!frameCurrent_) {
    auto& self = const_cast<RenderSystem&>(*this);
    self.BuildFrame();
    self.frameCurrent_ = true;
  }
  return frame_;
}

void RenderSystem::Render() {
  // Runs whether or not a frame is built, so trails and bursts advance the same way under a
  // backend that draws nothing.
  Simulate(Time::time());
  if (backend_->WantsFrames() || frameRead_) {
    BuildFrame();
    frameCurrent_ = true;
    backend_->Draw(frame_);
  } else {
    // frame_ still holds an older step's data, so the next lastFrame call must rebuild it.
    frameCurrent_ = false;
    backend_->Skip();
  }
}

void RenderSystem::Simulate(double now) {
  for (ParticleBurst* b : bursts_.Live()) b->Simulate(now);
  for (TrailRenderer* t : trails_.Live()) t->Step(now);
}

void RenderSystem::BuildFrame() {
  RenderFrame& f = frame_;
  f.frameCount = Time::frameCount();
  f.time = Time::time();
  f.screenWidth = Screen::width();
  f.screenHeight = Screen::height();
  f.settings = settings_;
  f.drawUI = drawUI_;

  const Camera* camera = MainCamera();
  f.camera.reset();
  f.clearColor = Color::Black();
  if (camera) {
    f.camera = ViewOf(*camera);
    f.clearColor = camera->backgroundColor;
  }

  f.light.reset();
  lights_.ForEach([&](const Light& l) {
    // A frame carries a single light: the first one visited, with later ones ignored.
    if (!f.light) f.light = LightView{l.id(), l.direction(), l.color, l.intensity};
  });

  f.meshes.clear();
  meshes_.ForEach([&](const MeshRenderer& m) {
    f.meshes.push_back({m.id(), m.transform().localToWorldMatrix(), m.mesh, m.color, m.emission});
  });

  f.sprites.clear();
  for (const SpriteRenderer* s : sprites_.Live()) {
    if (s->empty()) continue;
    const Transform& t = s->transform();
    // Mirrored objects have negative scale, and abs keeps that out of the extent: scale (-2, 3)
    // with size 0.5 gives (1, 1.5).
    const Vector3 scale = glm::abs(t.lossyScale());
    SpriteDraw d;
    d.renderer = s->id();
    d.sprite = s->sprite;
    d.text = s->text;
    d.position = t.position();
    // f.camera holds a value exactly when camera is non-null, which this dereference relies on.
    // With no camera, a billboard falls back to its object's own rotation.
    d.rotation = s->billboard && camera ? f.camera->rotation : t.rotation();
    d.extent = Vector2(scale.x, scale.y) * s->size;
    d.color = s->color;
    d.billboard = s->billboard;
    f.sprites.push_back(std::move(d));
  }
  if (f.camera) {
    const Vector3 eye = f.camera->position;
    const Vector3 forward = f.camera->rotation * math::Forward();
    // Orders sprites far to near by depth along the view direction, not by straight distance, so
    // depth 10 comes before depth 4. The stable sort keeps sprites of equal depth in gathering
    // order, so they do not swap between frames.
    std::stable_sort(
        f.sprites.begin(), f.sprites.end(), [&](const SpriteDraw& a, const SpriteDraw& b) {
          return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
        });
  }

  f.particles.clear();
  for (const ParticleBurst* b : bursts_.Live()) {
    for (const Particle& p : b->particles())
      f.particles.push_back({b->id(), p.position, p.size, p.color});
  }

  f.trails.clear();
  for (const TrailRenderer* t : trails_.Live()) {
    const std::vector<TrailPoint>& points = t->points();
    // One point has no length to draw, so a streak needs at least two.
    if (points.size() < 2) continue;
    TrailDraw d;
    d.renderer = t->id();
    d.vertices.reserve(points.size());
    for (const TrailPoint& p : points) {
      // Subtracts in double and narrows only the small result, so ages stay precise when game time
      // is large.
      const float age = static_cast<float>(f.time - p.time);
      d.vertices.push_back({p.position, t->WidthAt(age), t->ColorAt(age)});
    }
    f.trails.push_back(std::move(d));
  }
}

}  // namespace engine
