/*
 * Registers AudioSource by type name; this must run before documents that use it are built, or
 * they skip it.
 */
#include "engine/audio/audio_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void RegisterAudioComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
