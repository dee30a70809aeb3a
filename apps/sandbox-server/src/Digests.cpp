#include "Digests.h"

#include <openssl/evp.h>

#include <cctype>

#include <px/base/Data.h>
#include <px/base/String.h>

namespace px::sandbox {

std::string md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    return Data(digest, length).hexString().utf8();
}

std::string upperMd5(const std::string& bytes) {
    std::string hex = md5Hex(bytes);
    for (char& c : hex) c = char(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

std::string unsaltedPasswordDigest(const std::string& password) { return upperMd5(upperMd5(password)); }

std::string saltedDigest(const std::string& digest, const std::string& seed) { return upperMd5(digest + seed); }

std::string saltedPasswordDigest(const std::string& password, const std::string& seed) {
    return saltedDigest(unsaltedPasswordDigest(password), seed);
}

}  // namespace px::sandbox
