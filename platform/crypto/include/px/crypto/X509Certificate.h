#pragma once
#include <memory>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/crypto/Rsa.h>

namespace px::crypto {

class X509Certificate;
using X509CertificateRef = std::shared_ptr<X509Certificate>;

// Why a certificate is not trusted. When several apply, the first of this order is given.
enum class CertificateFailure {
    None = 0,
    PinMismatch,      // no certificate of the verified chain carries a pinned key
    SelfSigned,       // the certificate signed itself and is not one of the given CAs
    UntrustedIssuer,  // the chain does not lead to a given CA (unknown issuer or bad signature)
    WeakKey,          // an RSA key below the minimum size, or a key kind not accepted
    WeakSignature,    // signed with a digest below SHA-256
    Expired,          // a certificate of the chain ended before the given time
    NotYetValid,      // a certificate of the chain starts after the given time
    NoTrustGiven,     // neither CAs nor pins to verify against
    Other,
};

struct CertificateVerification {
    CertificateFailure failure = CertificateFailure::Other;
    String reason;  // a short English text for logs ("" when trusted)
    bool trusted() const { return failure == CertificateFailure::None; }
};

// What a certificate is verified against.
struct CertificateTrust {
    // Trusted roots (CA certificates); the chain must lead to one of them.
    std::vector<X509CertificateRef> authorities;
    // Base64 SHA-256 of a DER SubjectPublicKeyInfo. With CAs as well, a certificate of the
    // verified chain must also carry one of them; alone, a pinned key takes the place of a
    // root: the certificate itself, or an intermediate that signed it, must carry one.
    std::vector<String> pins;
    // Certificates that may complete the chain (not trusted by themselves).
    std::vector<X509CertificateRef> intermediates;
    // The time the dates are checked at (the caller's clock: mock time in tests).
    Date at = Date::now();
    // RSA keys below this size are refused (the account server's login certificate needs 1024).
    unsigned minimumRsaBits = 2048;
};

// An X.509 certificate read with mbed TLS. Reading judges nothing; verify() does.
class X509Certificate : public Object {
public:
    // The first certificate of DER or PEM data; nil when none parses.
    static X509CertificateRef fromData(const Data& derOrPem);
    // Every certificate of DER or PEM data (a PEM file may hold several); empty when any fails.
    static std::vector<X509CertificateRef> certificatesFromData(const Data& derOrPem);
    static X509CertificateRef fromFile(const String& path);

    ~X509Certificate() override;

    const Data& derData() const { return der_; }
    // Distinguished names in mbed TLS's text form ("CN=..., O=...").
    String subject() const;
    String issuer() const;
    String serialNumberHex() const;  // upper case, no separators
    Date notBefore() const;
    Date notAfter() const;
    bool isCertificateAuthority() const;
    // Subject and issuer are the same name (a root or a self-signed certificate).
    bool isSelfIssued() const;
    // The DER SubjectPublicKeyInfo, its SHA-256 and that digest in Base64 (the pin form).
    Data subjectPublicKeyInfo() const;
    Data subjectPublicKeyInfoSha256() const;
    String publicKeyPin() const;
    // The RSA key (nil for another kind) and its size in bits (0 for another kind).
    std::shared_ptr<RsaKey> rsaPublicKey() const;
    unsigned rsaKeyBits() const;

    CertificateVerification verify(const CertificateTrust& trust) const;

    String className() const override { return "X509Certificate"; }
    String description() const override;

    struct Impl;

protected:
    X509Certificate();

private:
    static X509CertificateRef make(const unsigned char* der, std::size_t length);
    std::unique_ptr<Impl> impl_;
    Data der_;
};

}  // namespace px::crypto
