// Address helpers shared by the HTTP client and the browser launcher: reading an address's
// scheme, and a form of it that is safe to write to the log.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The scheme in lower case ("https" for "HTTPS://host/"), or empty when `url` does not start
// with a well-formed one (a letter, then letters, digits, '+', '-' or '.', then ':').
std::string UrlScheme(std::string_view url);

// scheme://host[:port]/path, for log lines. User info, query and fragment are dropped
// because tokens and keys travel there; control characters become '?' and the text is
// capped at a few hundred characters, so an address from outside cannot forge log lines.
// "<invalid address>" when there is no scheme.
std::string LoggableUrl(std::string_view url);

}  // namespace engine
