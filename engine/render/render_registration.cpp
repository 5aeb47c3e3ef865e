/*
 * Registers the render component types with ComponentRegistry, each under a string equal to its
 * class name. A component type added to this folder needs its own line here before the registry
 * can know it by name.
 */
#include "engine/render/render_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
}

}  // namespace engine
