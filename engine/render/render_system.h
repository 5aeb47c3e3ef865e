// RenderSystem: the scene-description side of drawing, one per world. It keeps the
// switched-on cameras, lights and renderers, and in the render step of every frame (after
// LateUpdate, on game time) steps particle bursts and trails, builds a RenderFrame and hands
// it to the backend (headless unless the composition root plugs in a window). The frame is
// built only when something reads it: a backend that wants frames, or a caller of lastFrame.
// Reach it with RenderSystem::Current() or World::GetSystem<RenderSystem>().
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/component_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

class RenderSystem final : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // The current world's system; needs a world.
  static RenderSystem& Current();

  // Replaces the backend (null: a new headless one). Takes effect from the next frame.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // Valid until the next SetBackend.
  RenderBackend& backend() { return *backend_; }

  RenderSettings& settings() { return settings_; }
  // Whether frames ask the backend to draw the UI over the scene (on by default).
  void SetDrawUI(bool draw) { drawUI_ = draw; }

  // See Camera::main().
  Camera* MainCamera() const;
  // The frame built in the last render step; valid until the next one. When the backend
  // asked for none (headless), the first read builds it from the world as it stands, and
  // every render step from then on builds one.
  const RenderFrame& lastFrame() const;

  void Render() override;

  // Components register while switched on.
  void Add(Camera& c) { cameras_.Add(c); }
  void Remove(Camera& c) { cameras_.Remove(c); }
  void Add(Light& l) { lights_.Add(l); }
  void Remove(Light& l) { lights_.Remove(l); }
  void Add(MeshRenderer& m) { meshes_.Add(m); }
  void Remove(MeshRenderer& m) { meshes_.Remove(m); }
  void Add(SpriteRenderer& s) { sprites_.Add(s); }
  void Remove(SpriteRenderer& s) { sprites_.Remove(s); }
  void Add(ParticleBurst& p) { bursts_.Add(p); }
  void Remove(ParticleBurst& p) { bursts_.Remove(p); }
  void Add(TrailRenderer& t) { trails_.Add(t); }
  void Remove(TrailRenderer& t) { trails_.Remove(t); }

 private:
  void Simulate(double now);
  void BuildFrame();

  std::unique_ptr<RenderBackend> backend_;
  RenderSettings settings_;
  RenderFrame frame_;
  bool frameCurrent_ = false;       // frame_ was built in the last render step
  mutable bool frameRead_ = false;  // someone read lastFrame: build every frame from now on
  bool drawUI_ = true;
  ComponentList<Camera> cameras_;
  ComponentList<Light> lights_;
  ComponentList<MeshRenderer> meshes_;
  ComponentList<SpriteRenderer> sprites_;
  ComponentList<ParticleBurst> bursts_;
  ComponentList<TrailRenderer> trails_;
};

}  // namespace engine
