/*
 * Cuts text into clusters, tells emoji clusters from text ones, and sets measured clusters in
 * lines. The functions share no state: the layout sees only metrics and refers back to them by
 * index, so the caller must keep its clusters in the same order. Layout works in two passes.
 * Breaking fills lines with x offsets from each line's own left edge; once the widths and the line
 * count are known, the anchor turns these into final positions in the box.
 */
#include "engine/render/gl/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine::gl {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Code points that attach to the character before them.
bool Extends(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors
         (c >= 0x1F3FB && c <= 0x1F3FF) ||  // skin tones
         c == 0x20E3 ||                     // combining keycap
         (c >= 0xE0020 && c <= 0xE007F) ||  // tags (subdivision flags)
         (c >= 0x0300 && c <= 0x036F) ||    // combining accents
         c == kZeroWidthJoiner;
}

// These ranges are coarse and take in symbols normally shown as text, such as U+2600, so a caller
// has to combine the result with TextByDefault.
bool IsPictograph(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x2300 && c <= 0x23FF) || c == 0x00A9 ||
         c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
         (c >= 0x2194 && c <= 0x21AA) || c == 0x24C2 || (c >= 0x25AA && c <= 0x25FE) ||
         c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// Symbols in the older blocks that read as plain text unless U+FE0F asks for the picture.
bool TextByDefault(char32_t c) {
  // The exclusions are the code points below U+1F000 that show as pictures without a selector:
  // U+2B50 gives false, U+2600 gives true.
  return c < 0x1F000 && c != 0x2B50 && c != 0x2B55 && !(c >= 0x2614 && c <= 0x2615) &&
         !(c >= 0x2648 && c <= 0x2653) && c != 0x26A1 && !(c >= 0x26AA && c <= 0x26AB) &&
         !(c >= 0x26BD && c <= 0x26BE) && !(c >= 0x26C4 && c <= 0x26C5) && c != 0x26D4 &&
         c != 0x26EA && !(c >= 0x26F2 && c <= 0x26F5) && c != 0x26FA && c != 0x26FD &&
         c != 0x2705 && !(c >= 0x270A && c <= 0x270B) && c != 0x2728 && c != 0x274C &&
         c != 0x274E && !(c >= 0x2753 && c <= 0x2755) && c != 0x2757 &&
         !(c >= 0x2795 && c <= 0x2797) && c != 0x27B0 && c != 0x27BF &&
         !(c >= 0x231A && c <= 0x231B) && !(c >= 0x23E9 && c <= 0x23EC) && c != 0x23F0 &&
         c != 0x23F3 && !(c >= 0x25FD && c <= 0x25FE);
}

}  // namespace

std::vector<std::string> SplitClusters(std::string_view utf8) {
  const std::vector<char32_t> points = ui::utf8::Decode(utf8);
  std::vector<std::string> out;
  std::vector<char32_t> current;
  bool joinNext = false;
  for (char32_t c : points) {
    // The size test limits a flag to one pair, so four indicators in a row give two clusters of
    // two.
    const bool flagPair = !current.empty() && current.size() == 1 &&
                          IsRegionalIndicator(current[0]) && IsRegionalIndicator(c);
    if (!current.empty() && !joinNext && !Extends(c) && !flagPair) {
      out.push_back(ui::utf8::Encode(current));
      current.clear();
    }
    current.push_back(c);
    // The joiner itself extends the cluster, and this flag then pulls in the next code point,
    // whatever it is.
    joinNext = c == kZeroWidthJoiner;
  }
  if (!current.empty()) out.push_back(ui::utf8::Encode(current));
  return out;
}

// One emoji mark anywhere decides at once; otherwise only the first code point counts. U+2764
// alone is text, but followed by U+FE0F it is emoji, and a digit becomes emoji through its keycap
// mark.
bool IsEmojiCluster(std::string_view cluster) {
  const std::vector<char32_t> points = ui::utf8::Decode(cluster);
  if (points.empty()) return false;
  for (char32_t c : points) {
    if (c == 0xFE0F || c == 0x20E3 || c == kZeroWidthJoiner || IsRegionalIndicator(c) ||
        (c >= 0x1F3FB && c <= 0x1F3FF)) {
      return true;
    }
  }
  return IsPictograph(points[0]) && !TextByDefault(points[0]);
}

// With a box 30 wide and advances of 10, "ab cd" fills the first line to 30 with "ab" and the
// space. "cd" would reach 50, so the space is trimmed, the width returns to 20, and "cd" starts a
// second line.
TextBlock LayoutText(const std::vector<ClusterMetrics>& clusters, float lineHeight, Vector2 boxSize,
                     ui::TextAnchor anchor, bool wrap) {
  struct Line {
    std::vector<PlacedCluster> items;  // x filled in; y set once the line count is known
    float width = 0;
  };
  // Starting with one line keeps lines.back() valid, and makes empty input a block of one line
  // with width 0.
  std::vector<Line> lines(1);
  auto trimTrailingSpaces = [&](Line& line) {
    while (!line.items.empty() && clusters[line.items.back().index].space) {
      line.width = line.items.back().position.x;
      line.items.pop_back();
    }
  };

  std::size_t i = 0;
  while (i < clusters.size()) {
    if (clusters[i].newline) {
      lines.emplace_back();
      ++i;
      continue;
    }
    // A word: the run of non-space characters from i, or a single space.
    std::size_t end = i + 1;
    if (!clusters[i].space) {
      while (end < clusters.size() && !clusters[end].space && !clusters[end].newline) ++end;
    }
    float wordWidth = 0;
    for (std::size_t k = i; k < end; ++k) wordWidth += clusters[k].advance;

    Line* line = &lines.back();
    // The small tolerance absorbs rounding in the summed advances, so a word exactly as wide as
    // the box stays on its line.
    const bool fits = line->width + wordWidth <= boxSize.x + 0.01f;
    // A space never starts a new line itself; it may hang past the edge until it is trimmed.
    if (wrap && !fits && !line->items.empty() && !clusters[i].space) {
      trimTrailingSpaces(*line);
      lines.emplace_back();
      line = &lines.back();
    }
    if (clusters[i].space && line->items.empty() && lines.size() > 1 && wrap) {
      ++i;  // a wrapped line does not start with a space
      continue;
    }
    for (std::size_t k = i; k < end; ++k) {
      // A word wider than the whole box breaks between characters.
      if (wrap && !line->items.empty() && line->width + clusters[k].advance > boxSize.x + 0.01f &&
          wordWidth > boxSize.x) {
        // Five clusters of 10 in a box of 30 break into three and two. A cluster wider than the
        // box still goes on an empty line, which avoids blank lines before it.
        lines.emplace_back();
        line = &lines.back();
      }
      line->items.push_back({k, {line->width, 0}});
      line->width += clusters[k].advance;
    }
    i = end;
  }
  if (wrap) {
    for (Line& line : lines) trimTrailingSpaces(line);
  }

  // The anchor's numeric value is read as row * 3 + column, so 5 means middle right; the enum's
  // order must keep to this.
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // With y up, a block 40 high in a box of 100 has its top at 100, 70 or 40 for upper, middle or
  // lower.
  float top = boxSize.y;
  if (row == 1) top = (boxSize.y + blockHeight) / 2;
  if (row == 2) top = blockHeight;

  TextBlock block;
  block.lines = static_cast<int>(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Line& line = lines[l];
    block.width = std::max(block.width, line.width);
    float x0 = 0;
    if (column == 1) x0 = (boxSize.x - line.width) / 2;
    if (column == 2) x0 = boxSize.x - line.width;
    const float y = top - lineHeight * static_cast<float>(l + 1);
    for (PlacedCluster& p : line.items) {
      p.position = {x0 + p.position.x, y};
      block.placed.push_back(p);
    }
  }
  return block;
}

}  // namespace engine::gl
