/*
 * Registers the renderer with the RenderSystem while it is enabled and derives its world box from
 * the primitive's local one.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

// Worked out afresh on each call, so changes to mesh or the transform show at once.
Bounds MeshRenderer::bounds() const {
  return PrimitiveLocalBounds(mesh).Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
}
void MeshRenderer::OnDisable() {
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
