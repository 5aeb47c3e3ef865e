/*
 * Builds a PNG file in memory from raw RGB bytes. EncodeToPNG checks the picture, writes the
 * signature and header, puts a filter byte before each row, wraps the rows with StoredZlib and
 * closes with an empty end chunk; Chunk frames each part with its length and checksum. Byte order
 * differs by layer: PNG numbers and the zlib checksum are big-endian, deflate block lengths
 * little-endian.
 */
#include "toolkit/analytics/share_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace KobuToolKit {
namespace {

// At this limit the rows take about 805 million bytes, which still fits the 32-bit chunk length.
constexpr int kMaxSide = 16384;

// Table-driven CRC-32, as PNG requires. The inversion on entry undoes the one on exit, so passing
// an earlier result as `crc` continues that checksum over more data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // High byte first: a width of 640 becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks: no compression, so no library is needed.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out{0x78, 0x01};
  // The largest size a stored block's 16-bit length field can hold.
  constexpr std::size_t kBlock = 65535;
  std::size_t offset = 0;
  // Runs at least once, so even empty input gets the final block deflate needs. 100000 bytes
  // become blocks of 65535 and 34465, the second marked last.
  do {
    const std::size_t size = std::min(kBlock, raw.size() - offset);
    const bool last = offset + size == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(size & 0xFF));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    // Deflate repeats the length with its bits inverted, as a check for the decoder.
    out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
  } while (offset < raw.size());
  // Adler-32 of the uncompressed bytes, without the block headers.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool SharePicture::IsValid() const {
  // The sides are tested first, so a negative one is never turned into a huge size_t in the
  // product.
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

std::vector<std::uint8_t> SharePicture::EncodeToPNG() const {
  if (!IsValid()) return {};
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> raw;
  // The extra byte per row holds the filter type.
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const auto row =
        rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  Chunk(out, "IDAT", StoredZlib(raw));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace KobuToolKit
