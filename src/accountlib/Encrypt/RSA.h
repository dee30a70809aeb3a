#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/crypto/Rsa.h>
#include <px/crypto/X509Certificate.h>

namespace qxw {

// Encrypts short texts for the account server with the public key of its X.509 certificate.
// Callers make one object per certificate and load it once. Every failure gives nothing.
class RSA : public px::Object {
public:
    static std::shared_ptr<RSA> create();
    // The certificate is read later, by syncPublicKey.
    static std::shared_ptr<RSA> initWithCertFilePath(const px::String& path);

    px::String publicKeyPath() const { return publicKeyPath_; }
    void setPublicKeyPath(const px::String& path) { publicKeyPath_ = path; }
    const std::shared_ptr<px::crypto::RsaKey>& publicKey() const { return publicKey_; }
    const px::crypto::X509CertificateRef& certificate() const { return certificate_; }
    // The longest plain input in bytes: the key's block size minus 12 (116 for 1024 bits).
    uint64_t maxPlainLen() const { return maxPlainLen_; }

    // Loads the key from the file at publicKeyPath (Base64 of the DER certificate).
    void syncPublicKey();
    // Loads the key from a certificate text (Base64 of the DER form); a value that is not a text
    // loads nothing.
    void syncPublicKeyWithInfo(const px::Value& info);

    // PKCS#1 v1.5.
    px::Data encryptWithData(const px::Data& plain) const;
    px::Data encryptWithString(const px::String& text) const;
    px::String encryptToString(const px::String& text) const;
    // Raw RSA (no padding; shorter input is a big-endian number).
    px::Data encryptNoPaddingWithData(const px::Data& plain) const;
    // Lower-case hexadecimal of encryptNoPaddingWithData of the UTF-8 text.
    px::String stringByEncryptedNoPaddingWith(const px::String& text) const;
    static px::String base64forData(const px::Data& data);

    px::String className() const override { return "RSA"; }

protected:
    RSA() = default;

private:
    void loadFromDer(const px::Data& der);
    bool fits(const px::Data& plain) const;

    px::String publicKeyPath_;
    px::crypto::X509CertificateRef certificate_;
    std::shared_ptr<px::crypto::RsaKey> publicKey_;
    uint64_t maxPlainLen_ = 0;
};

}  // namespace qxw
