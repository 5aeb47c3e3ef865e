#include "toolkit/remote_config/loggable_text.h"

namespace KobuToolKit {

std::string LoggableText(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxLoggedTextLength) + 3);
  for (char c : text.substr(0, kMaxLoggedTextLength)) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (text.size() > kMaxLoggedTextLength) out += "...";
  return out;
}

}  // namespace KobuToolKit
