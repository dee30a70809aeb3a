#include "Digests.h"

#include <openssl/evp.h>

namespace px::sandbox {

namespace {
std::string md5With(const std::string& bytes, const char* digits) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}
}  // namespace

std::string md5Hex(const std::string& bytes) { return md5With(bytes, "0123456789abcdef"); }
std::string upperMd5(const std::string& bytes) { return md5With(bytes, "0123456789ABCDEF"); }

}  // namespace px::sandbox
