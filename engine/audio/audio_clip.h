// AudioClip: a decoded sound — its PCM samples as stored in the file and their format, which
// is all a backend needs to play it. Clips are shared: a voice holds its clip's handle, so
// the samples outlive a source that drops the clip while the voice still sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 1;                   // 1 mono, 2 stereo (interleaved)
  int sampleRate = 44100;             // frames per second
  int bitsPerSample = 16;             // 16: signed little-endian; 8: unsigned
  std::vector<std::uint8_t> samples;  // whole frames only

  std::size_t frameCount() const {
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
    return frameBytes == 0 ? 0 : samples.size() / frameBytes;
  }
  // Seconds at pitch 1.
  double duration() const {
    return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
  }
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
