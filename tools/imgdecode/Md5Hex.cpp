/*
 * Turns MD5 digests into hex text with OpenSSL's EVP_Digest.
 */
#include "tools/imgdecode/Md5Hex.h"

#include <openssl/evp.h>

namespace sumtrace {

std::string Md5Hex(const std::string& Bytes) {
  unsigned char Digest[EVP_MAX_MD_SIZE];
  unsigned int Len = 0;
  EVP_Digest(Bytes.data(), Bytes.size(), Digest, &Len, EVP_md5(), nullptr);
  static const char* Hex = "0123456789abcdef";
  std::string Out;
  // Each byte gives two digits, high nibble first: 0xA3 → "a3".
  for (unsigned I = 0; I < Len; ++I) {
    Out += Hex[Digest[I] >> 4];
    Out += Hex[Digest[I] & 15];
  }
  return Out;
}

} // namespace sumtrace
