// Builds WAV files byte by byte, so tests can make both good files and every kind of broken
// one without shipping sound assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
inline void PutTag(Bytes& b, std::string_view tag) {
  b.insert(b.end(), tag.begin(), tag.end());
}

// A chunk with its header and pad byte. `declared` overrides the size written in the header.
inline Bytes Chunk(std::string_view tag, const Bytes& body, std::int64_t declared = -1) {
  Bytes b;
  PutTag(b, tag);
  PutU32(b, static_cast<std::uint32_t>(declared < 0 ? static_cast<std::int64_t>(body.size())
                                                    : declared));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) b.push_back(0);
  return b;
}

// The body of a "fmt " chunk; blockAlign 0 means "the right one".
inline Bytes FmtBody(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                     std::uint16_t bits, std::uint16_t blockAlign = 0) {
  const std::uint16_t align =
      blockAlign ? blockAlign : static_cast<std::uint16_t>(channels * bits / 8);
  Bytes b;
  PutU16(b, format);
  PutU16(b, channels);
  PutU32(b, rate);
  PutU32(b, rate * align);
  PutU16(b, align);
  PutU16(b, bits);
  return b;
}

inline Bytes Riff(std::initializer_list<Bytes> chunks, std::string_view form = "WAVE") {
  Bytes body;
  PutTag(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  PutU32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// `frames` frames of silence-ish PCM (a ramp, so the bytes are not all equal).
inline Bytes Samples(std::uint16_t channels, std::uint16_t bits, std::size_t frames) {
  Bytes b(frames * channels * (bits / 8));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  return b;
}

inline Bytes PcmWav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    std::size_t frames) {
  return Riff({Chunk("fmt ", FmtBody(1, channels, rate, bits)),
               Chunk("data", Samples(channels, bits, frames))});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
