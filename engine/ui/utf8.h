// UTF-8 helpers for texts and input fields. Counting is in code points; deleting goes back
// over a whole user-perceived character for the common emoji forms (skin tones, variation
// selectors, keycaps, joined sequences, flags), not over a single byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::utf8 {

// The code points of `text`; each malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
bool IsValid(std::string_view text);
// `text` with every malformed byte replaced by U+FFFD.
std::string Sanitize(std::string_view text);
std::size_t CountCodePoints(std::string_view text);
// Removes the last user-perceived character; nothing happens to an empty vector.
void PopCharacter(std::vector<char32_t>& codePoints);

}  // namespace engine::ui::utf8
