// TextLayout: where each character of a label goes. Texts are cut into user-perceived
// characters (a letter, or a whole emoji sequence such as a family or a flag, which the emoji
// font draws as one picture), then set in lines inside a box: "\n" starts a line, lines wrap
// at spaces (a word longer than the box breaks where it must), and the block is aligned by
// the label's anchor. Pixels, y up; pure logic, the glyph sizes come from the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine::gl {

// `utf8` as user-perceived characters, each a UTF-8 string: a base code point with the
// marks that join it (variation selectors, skin tones, keycaps, tags, zero-width joiners and
// what they join), and regional-indicator pairs (flags). Malformed bytes become U+FFFD.
std::vector<std::string> SplitClusters(std::string_view utf8);

// True when the character is drawn from the colour-emoji font rather than the text font:
// pictographs and symbols from the emoji blocks, anything asking for emoji presentation
// (U+FE0F), keycaps, flags and joined sequences.
bool IsEmojiCluster(std::string_view cluster);

struct ClusterMetrics {
  float advance = 0;     // pixels the pen moves
  bool space = false;    // a place to wrap; dropped at the start and end of a wrapped line
  bool newline = false;  // ends the line; takes no room
};

struct PlacedCluster {
  std::size_t index = 0;   // into the clusters given
  Vector2 position{0, 0};  // bottom-left of the character's cell, from the box's bottom-left
};

struct TextBlock {
  std::vector<PlacedCluster> placed;  // newlines and spaces at wrap points are left out
  int lines = 0;
  float width = 0;  // of the widest line
};

// Sets `clusters` in a box of `boxSize` pixels with cells `lineHeight` high. Lines wider than
// the box wrap when `wrap`; the block may still overflow the box vertically.
TextBlock LayoutText(const std::vector<ClusterMetrics>& clusters, float lineHeight, Vector2 boxSize,
                     ui::TextAnchor anchor, bool wrap = true);

}  // namespace engine::gl
