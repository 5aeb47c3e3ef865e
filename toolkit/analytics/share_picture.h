// A picture to share through Facebook: 24-bit RGB rows, top row first, and its PNG form
// (the format the Graph API takes for photos).
#pragma once

#include <cstdint>
#include <vector>

namespace KobuToolKit {

struct SharePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  // A well-formed picture: positive sides (at most 16384) and exactly the bytes they need.
  bool IsValid() const;
  // The PNG file of the picture (stored, uncompressed); empty for an invalid picture.
  std::vector<std::uint8_t> EncodeToPNG() const;
};

}  // namespace KobuToolKit
