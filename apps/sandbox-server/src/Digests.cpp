#include <sandbox/Digests.h>

#include <openssl/evp.h>

#include <cctype>

#include <px/base/Data.h>
#include <px/base/String.h>

using namespace px;

namespace sandbox {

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

std::string aes128CbcNoPadding(const std::string& in, const std::string& key16, const std::string& iv16, bool encrypt) {
    std::string k = key16, iv = iv16;
    k.resize(16, '\0');
    iv.resize(16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(in.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    const bool ok = ctx &&
                    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                                      reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                                     reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) == 1;
    if (ctx) EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    out.resize(size_t(n1 + n2));
    return out;
}

}  // namespace sandbox
