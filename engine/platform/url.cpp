/*
 * Scans addresses by hand to find the scheme and to build a shortened form for logs. Both public
 * functions rely on SchemeLength, where 0 means no scheme.
 */
#include "engine/platform/url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::size_t kMaxLoggedLength = 300;

bool IsSchemeChar(char c, bool first) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

// Length of the scheme before ':' or 0 when there is none.
std::size_t SchemeLength(std::string_view url) {
  std::size_t i = 0;
  while (i < url.size() && IsSchemeChar(url[i], i == 0)) ++i;
  // The colon is required: "host/x" gives 0, but "localhost:80" gives 9, since a port looks the
  // same here.
  return i > 0 && i < url.size() && url[i] == ':' ? i : 0;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  std::string scheme(url.substr(0, SchemeLength(url)));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string LoggableUrl(std::string_view url) {
  const std::size_t schemeLength = SchemeLength(url);
  if (schemeLength == 0) return "<invalid address>";
  std::string out = UrlScheme(url) + ":";
  std::string_view rest = url.substr(schemeLength + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // Without a slash find returns npos; min turns that into the length, keeping remove_prefix in
    // range.
    const std::size_t authorityEnd = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    // The last '@' counts, so "a@b@host" leaves only "host".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      authority.remove_prefix(at + 1);
    }
    out += "//";
    out += authority;
    rest.remove_prefix(authorityEnd);
  }
  out += rest;
  // The dots come on top of the cap, so the result can reach 303 bytes.
  if (out.size() > kMaxLoggedLength) {
    out.resize(kMaxLoggedLength);
    out += "...";
  }
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace engine
