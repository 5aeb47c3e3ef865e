// Reads RIFF/WAVE files holding uncompressed PCM (8- or 16-bit, mono or stereo) into an
// AudioClip. Chunks other than "fmt " and "data" are skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip in `bytes`, named `name`; none (with the reason logged as an error naming the
// clip) when the file is not a WAVE file in a format listed above, or is cut short.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace engine
