/*
 * Converts between UTF-8 bytes and code points and removes characters from the end of a decoded
 * text. Decode carries all the checking: it never fails, but puts U+FFFD where bytes are
 * malformed. Validation, cleaning and counting are built on it, so they agree on what counts as
 * malformed. PopCharacter works on the decoded vector, and its callers encode the result again if
 * they need bytes.
 */
#include "engine/ui/utf8.h"

namespace engine::ui::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Code points that attach to the character before them.
bool IsExtender(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors
         (c >= 0x1F3FB && c <= 0x1F3FF) ||  // skin tones
         c == 0x20E3 ||                     // combining keycap
         (c >= 0x0300 && c <= 0x036F) ||    // combining diacritics
         (c >= 0xE0020 && c <= 0xE007F);    // tag characters (subdivision flags)
}
constexpr char32_t kZeroWidthJoiner = 0x200D;
bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

}  // namespace

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong.
    char32_t minimum = 0;
    if (c < 0x80) {
      len = 1, cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, minimum = 0x10000;
    }
    // A stray continuation byte or a lead of F8 and above leaves len at 0. The length test comes
    // before the loop, so a sequence cut off at the end is never read past.
    bool ok = len > 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      ok = IsContinuation(cc);
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    ok = ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(kReplacement);
      // Moves on by one byte only, so a good character after a broken lead survives: E2 41 gives
      // U+FFFD and then 'A'.
      ++i;
    }
  }
  return out;
}

// Does not check its argument; the values Decode yields are in range.
std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (char32_t cp : codePoints) out += Encode(cp);
  return out;
}

bool IsValid(std::string_view text) {
  // Malformed bytes come back as EF BF BD and so differ from the input. A U+FFFD properly written
  // in the text round-trips and counts as valid.
  return Encode(Decode(text)) == text;
}

std::string Sanitize(std::string_view text) {
  return Encode(Decode(text));
}

std::size_t CountCodePoints(std::string_view text) {
  return Decode(text).size();
}

// Each `continue` means the character is not complete yet. For a heart followed by U+FE0F, the
// selector goes first and the heart on the next pass; a joined sequence unwinds link by link to
// its first member.
void PopCharacter(std::vector<char32_t>& cps) {
  while (!cps.empty()) {
    const char32_t last = cps.back();
    cps.pop_back();
    if (IsExtender(last)) continue;  // the base character goes with it
    if (!cps.empty() && cps.back() == kZeroWidthJoiner) {
      cps.pop_back();  // the joined character before goes too
      continue;
    }
    if (IsRegionalIndicator(last)) {
      // Flags are pairs counted from the start of a run of indicators.
      std::size_t run = 0;
      while (run < cps.size() && IsRegionalIndicator(cps[cps.size() - 1 - run])) ++run;
      // `last` is already off, so an odd rest means it closed a pair. Of four indicators three
      // remain and one more goes; of three, two remain and stay as a whole flag.
      if (run % 2 == 1) cps.pop_back();
    }
    return;
  }
}

}  // namespace engine::ui::utf8
