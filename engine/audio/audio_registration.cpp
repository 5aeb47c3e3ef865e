#include "engine/audio/audio_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

// A clip field holds the sound's name in files; loading goes through the world's library.
template <>
struct FieldCodec<AudioClipHandle> {
  static void Read(AudioClipHandle& out, const Json& j, const ReadContext&) {
    out = j.is_null() ? nullptr : World::Current().GetSystem<AudioSystem>().LoadClip(j.get<std::string>());
  }
  static Json Write(const AudioClipHandle& v, const WriteContext&) {
    return v ? Json(v->name) : Json(nullptr);
  }
};

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
