/*
 * Runs the bytes through OpenSSL's EVP digest calls in one pass, then spells the raw digest out as
 * hex text.
 */
#include "engine/platform/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/log.h"

namespace engine {

std::string Md5Hex(std::string_view bytes) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Stops at the first step that fails, so digest and length are read below only once the final
  // call has filled them.
  const bool ok = context != nullptr && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                  EVP_DigestFinal_ex(context.get(), digest, &length) == 1;
  if (!ok) {
    Log::Error("md5: the crypto library could not compute a digest");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first, keeping leading zeros: byte 0x0a gives '0', then 'a'.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace engine
