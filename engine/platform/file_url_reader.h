// Reads a file:// address into an HttpResult, so local documents travel the same path as
// downloaded ones. Blocking: the HTTP worker calls it, game code goes through HttpClient.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/platform/http_client.h"

namespace engine {

// Accepts file:///abs/path and file://localhost/abs/path (percent-escapes decoded, query
// and fragment ignored); other hosts, relative paths and anything but a regular file of at
// most `maxBytes` give NetworkError with the reason. Success has httpStatus 0. Logs nothing.
HttpResult ReadFileUrl(std::string_view url, std::size_t maxBytes);

}  // namespace engine
