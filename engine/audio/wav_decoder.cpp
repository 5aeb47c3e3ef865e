/*
 * Checks the RIFF/WAVE header, then walks the chunks once, remembering the format and a view of
 * the sample bytes. The format is judged only after the walk, so the two chunks may come in either
 * order. The clip's audio fields are filled once every check has passed; otherwise a reason comes
 * back, which DecodeWav logs before returning nothing.
 */
#include "engine/audio/wav_decoder.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

std::uint16_t U16(const std::uint8_t* p) {
  // Assembling the value from bytes gives little-endian order on any host and needs no alignment.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
  // The casts come before the shifts because a top byte of 128 or more, shifted by 24 as a signed
  // int, would not fit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

struct Format {
  std::uint16_t code = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// The reason `bytes` is not a clip, or empty when `clip` was filled.
std::string Decode(std::span<const std::uint8_t> bytes, AudioClip& clip) {
  if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
    return "not a RIFF/WAVE file";
  }
  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t pos = 12;
  // `pos` never exceeds the size here: it starts at 12 after the size check, and the break below
  // catches an overshoot. The unsigned subtraction therefore cannot wrap.
  while (bytes.size() - pos >= 8) {
    const std::uint8_t* header = bytes.data() + pos;
    const std::size_t length = U32(header + 4);
    const std::size_t body = pos + 8;
    // Comparing with the bytes left avoids adding an untested length to `body`, which could
    // overflow where size_t has 32 bits.
    if (length > bytes.size() - body) {
      return fmt::format("chunk '{}' runs past the end of the file",
                         std::string(reinterpret_cast<const char*>(header), 4));
    }
    const std::uint8_t* p = bytes.data() + body;
    if (Tag(header, "fmt ")) {
      if (length < 16) return "the format chunk is too short";
      Format f{U16(p), U16(p + 2), U32(p + 4), U16(p + 12), U16(p + 14)};
      // An extensible header carries the real format in the first two bytes of its GUID.
      if (f.code == kFormatExtensible && length >= 40) f.code = U16(p + 24);
      // If a chunk kind is repeated, the last one wins; the same goes for the data chunk.
      format = f;
    } else if (Tag(header, "data")) {
      data = bytes.subspan(body, length);
      haveData = true;
    }
    // A 5-byte chunk with its body at 20 ends at 25, so the next header is at 26.
    pos = body + length + (length & 1);  // chunks are padded to even sizes
    // A last chunk of odd length without its padding byte puts `pos` one past the end.
    if (pos > bytes.size()) break;
  }
  if (!format) return "no format chunk";
  if (!haveData) return "no data chunk";
  if (format->code != kFormatPcm) return fmt::format("format {} is not PCM", format->code);
  if (format->channels != 1 && format->channels != 2) {
    return fmt::format("{} channels (only mono and stereo play)", format->channels);
  }
  if (format->bits != 8 && format->bits != 16) {
    return fmt::format("{}-bit samples (only 8 and 16 play)", format->bits);
  }
  if (format->sampleRate == 0 || format->sampleRate > kMaxSampleRate) {
    return fmt::format("sample rate {} is out of range", format->sampleRate);
  }
  // 16-bit stereo gives 2 * 2 = 4 bytes per frame.
  const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * (format->bits / 8);
  if (format->blockAlign != frameBytes) {
    return fmt::format("block size {} does not match {} channels of {} bits", format->blockAlign,
                       format->channels, format->bits);
  }
  clip.channels = format->channels;
  clip.sampleRate = static_cast<int>(format->sampleRate);
  clip.bitsPerSample = format->bits;
  // A trailing partial frame cannot be played; drop it.
  const std::size_t whole = data.size() - data.size() % frameBytes;
  clip.samples.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
  return {};
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view name) {
  AudioClip clip;
  clip.name = std::string(name);
  if (std::string reason = Decode(bytes, clip); !reason.empty()) {
    Log::Error("sound '{}' cannot be read: {}", name, reason);
    return std::nullopt;
  }
  return clip;
}

}  // namespace engine
