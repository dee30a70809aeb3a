/*
 * Runs AES-128-CBC over whole 16-byte blocks in either direction and wraps the output as Base64
 * text.
 */
#include "accountlib/Encrypt/NSData+KIRUAESAdditions.h"

#include <algorithm>
#include <vector>

#include <px/base/Base64.h>
#include <px/crypto/Aes.h>

namespace qxw::KIRUAESAdditions {

namespace {
px::Data field16(const px::String& text) {
    std::vector<uint8_t> f(16, 0);
    if (!text.isNil()) {
        const std::string& u = text.utf8();
        std::copy_n(u.begin(), std::min<std::size_t>(u.size(), 16), f.begin());
    }
    return px::Data(std::move(f));
}
}  // namespace

// Operation 0 encrypts, any other value decrypts. Decryption takes the raw cipher bytes, so Base64
// from an earlier encryption must be decoded first, and its own result decoded again to reach the
// plain bytes.
px::Data kiru_AES128Operation(const px::Data& data, int operation, const px::String& key, const px::String& iv) {
    if (data.isNil()) return {};
    px::crypto::AesResult r =
        operation == 0 ? px::crypto::aesCbcEncrypt(field16(key), field16(iv), data, px::crypto::AesPadding::None)
                       : px::crypto::aesCbcDecrypt(field16(key), field16(iv), data, px::crypto::AesPadding::None);
    if (!r.ok()) return {};
    return px::Data::fromUtf8(px::Base64::encode(r.data));
}

}  // namespace qxw::KIRUAESAdditions
