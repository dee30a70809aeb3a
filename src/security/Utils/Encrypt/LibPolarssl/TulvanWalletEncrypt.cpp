#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/crypto/Digest.h>
#include <px/crypto/Random.h>

#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

namespace qxw {

using namespace encrypt_util;

void TulvanWalletEncrypt::initialize() { init(); }

px::String TulvanWalletEncrypt::encryptKey(const px::String& text, const unsigned char* key) {
    if (text.isNil() || text.isEmpty()) return px::String();
    if (!key) return px::String::empty();
    px::String cipher = encrypt_aes_base64(text.utf8().c_str(), key);
    return cipher.isNil() ? px::String::empty() : cipher;
}

px::String TulvanWalletEncrypt::decryptKey(const px::String& text, const unsigned char* key) {
    if (text.isNil() || text.isEmpty()) return px::String();
    if (!key) return px::String::empty();
    auto plain = decrypt_aes_base64(text.utf8().c_str(), key);
    if (!plain) return px::String::empty();
    // The plain text ends at its first zero byte.
    plain->resize(std::strlen(plain->c_str()));
    px::String result = px::String::fromUtf8Bytes(plain->data(), plain->size());
    for (auto& c : *plain) c = 0;
    return result;
}

px::String TulvanWalletEncrypt::safePayEncrypt(const px::String& text) { return encryptKey(text, randomKey()); }
px::String TulvanWalletEncrypt::safePayDecrypt(const px::String& text) { return decryptKey(text, randomKey()); }

px::String TulvanWalletEncrypt::safePayLocalEncrypt(const px::String& text) {
    if (text.isNil() || text.isEmpty()) return px::String();
    return hasLocalKey() ? encryptKey(text, localKey()) : px::String::empty();
}

px::String TulvanWalletEncrypt::safePayLocalDecrypt(const px::String& text) {
    if (text.isNil() || text.isEmpty()) return px::String();
    return hasLocalKey() ? decryptKey(text, localKey()) : px::String::empty();
}

px::String TulvanWalletEncrypt::safePayGetPW() {
    std::vector<unsigned char> out(kRsaBufferSize);
    int length = 0;
    int code =
        my_rsa_encrypt(reinterpret_cast<const char*>(randomKey()), out.data(), static_cast<int>(out.size()), &length);
    if (code != kEncryptOk || length <= 0) return px::String::empty();
    // The Base64 text and its terminator must fit the 512-byte buffer.
    if (4 * ((static_cast<std::size_t>(length) + 2) / 3) + 1 > kRsaBufferSize) return px::String::empty();
    return px::Base64::encode(px::Data(out.data(), static_cast<std::size_t>(length)));
}

px::String TulvanWalletEncrypt::safePayMD5(const px::String& text) {
    if (text.isNil()) return px::String();
    return px::crypto::md5Hex(text);
}

px::String TulvanWalletEncrypt::safePaySeed() {
    auto draw = [] { return static_cast<int>(px::crypto::random32() & 0x7FFFFFFFu); };
    int a = draw(), b = draw(), c = draw();
    return px::String(std::to_string(a) + std::to_string(b) + std::to_string(c));
}

px::String TulvanWalletEncrypt::safepayCapitalString(const px::String& text) {
    if (text.isNil()) return px::String();
    std::u16string out;
    out.reserve(text.utf8().size());
    for (unsigned char byte : text.utf8()) {
        if (byte >= 0x60 && byte <= 0x7F) byte = static_cast<unsigned char>(byte - 0x20);
        out.push_back(static_cast<char16_t>(byte));
    }
    return px::String::fromUtf16(out.data(), out.size());
}

}  // namespace qxw
