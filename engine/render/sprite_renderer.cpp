/*
 * Keeps the sprite listed with the RenderSystem of its object's own world while it is enabled.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

void SpriteRenderer::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
}
void SpriteRenderer::OnDisable() {
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
