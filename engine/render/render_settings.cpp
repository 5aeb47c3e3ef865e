/*
 * Returns a reference into the current world's RenderSystem, so edits reach later frames.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
  return World::Current().GetSystem<RenderSystem>().settings();
}

}  // namespace engine
