/*
 * Loads an RSA public key from a Base64 certificate and encrypts single blocks with it. Creating
 * an object with a path only records the path; one of the two sync calls has to succeed before
 * encryption gives anything but nil. Both end in loadFromDer, and the padded and raw encryptions
 * share one size check, so longer texts must be cut by the caller.
 */
#include "accountlib/Encrypt/RSA.h"

#include <px/base/Base64.h>
#include <px/storage/FileManager.h>

namespace qxw {

namespace {
// The cipher buffer holds one block of a 1024-bit key.
constexpr std::size_t kCipherBufferSize = 128;
}  // namespace

std::shared_ptr<RSA> RSA::create() { return std::shared_ptr<RSA>(new RSA()); }

std::shared_ptr<RSA> RSA::initWithCertFilePath(const px::String& path) {
    auto r = create();
    r->publicKeyPath_ = path;
    return r;
}

// Each early return leaves a key loaded before in place, so a failed reload is not visible from
// publicKey().
void RSA::syncPublicKey() {
    if (publicKeyPath_.isNil()) return;
    const px::Data file = px::storage::FileManager::defaultManager()->contentsAtPath(publicKeyPath_);
    if (file.isNil()) return;
    const px::Data der = px::Base64::decode(file.utf8String(), px::Base64::IgnoreUnknownCharacters);
    if (der.isNil() || der.isEmpty()) return;
    loadFromDer(der);
}

void RSA::syncPublicKeyWithInfo(const px::Value& info) {
    if (!info.isString()) return;
    const px::Data der = px::Base64::decode(info.string(), px::Base64::IgnoreUnknownCharacters);
    if (der.isNil() || der.isEmpty()) return;
    loadFromDer(der);
}

// The members are set only once both the certificate and its RSA key are there, so they never come
// from two different certificates.
void RSA::loadFromDer(const px::Data& der) {
    auto cert = px::crypto::X509Certificate::fromData(der);
    if (!cert) return;
    auto key = cert->rsaPublicKey();
    if (!key) return;
    certificate_ = cert;
    publicKey_ = key;
    // A 128-byte key gives 116; the comparison keeps the unsigned subtraction from wrapping for a
    // key of 12 bytes or fewer.
    maxPlainLen_ = key->sizeInBytes() > 12 ? key->sizeInBytes() - 12 : 0;
}

// Keys above 1024 bits load but encrypt nothing: a 2048-bit key reports a limit of 244, yet its
// 256-byte block exceeds the 128-byte buffer size and each input is refused.
bool RSA::fits(const px::Data& plain) const {
    return publicKey_ && !plain.isNil() && plain.length() <= maxPlainLen_ &&
           publicKey_->sizeInBytes() <= kCipherBufferSize;
}

px::Data RSA::encryptWithData(const px::Data& plain) const {
    if (!fits(plain)) return {};
    auto r = publicKey_->encrypt(plain);
    return r.ok() ? r.data : px::Data();
}

px::Data RSA::encryptWithString(const px::String& text) const {
    if (text.isNil() || !publicKey_) return {};
    return encryptWithData(px::Data::fromUtf8(text));
}

px::String RSA::encryptToString(const px::String& text) const {
    const px::Data c = encryptWithString(text);
    if (c.isNil()) return {};
    return base64forData(c);
}

px::Data RSA::encryptNoPaddingWithData(const px::Data& plain) const {
    if (!fits(plain)) return {};
    auto r = publicKey_->publicRaw(plain);
    return r.ok() ? r.data : px::Data();
}

px::String RSA::stringByEncryptedNoPaddingWith(const px::String& text) const {
    if (text.isNil() || !publicKey_) return {};
    const px::Data c = encryptNoPaddingWithData(px::Data::fromUtf8(text));
    if (c.isNil()) return {};
    return c.hexString();
}

px::String RSA::base64forData(const px::Data& data) { return px::Base64::encode(data); }

}  // namespace qxw
