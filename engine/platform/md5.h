// MD5 digests for checksums and cache keys (never for security: MD5 is broken for that).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 32 lower-case hex digits of the MD5 of `bytes`; empty (logged) when the crypto
// library refuses MD5 (a FIPS-only build). Safe from any thread.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
