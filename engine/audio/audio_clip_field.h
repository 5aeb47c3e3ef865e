// How a clip field reads and writes in scene files and copies: by the sound's name, loaded
// through the current world's clip library. Include it wherever a component declares a clip
// field.
#pragma once

#include "engine/assets/fields.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

template <>
struct FieldCodec<AudioClipHandle> {
  static void Read(AudioClipHandle& out, const Json& j, const ReadContext&) {
    out = j.is_null() ? nullptr
                      : World::Current().GetSystem<AudioSystem>().LoadClip(j.get<std::string>());
  }
  static Json Write(const AudioClipHandle& v, const WriteContext&) {
    return v ? Json(v->name) : Json(nullptr);
  }
};

}  // namespace engine
