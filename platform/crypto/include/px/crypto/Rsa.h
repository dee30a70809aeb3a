#pragma once
#include <memory>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/crypto/Digest.h>

namespace px::crypto {

class CtrDrbg;

// Result codes of the RSA operations.
enum RsaStatus : int {
    kRsaOk = 0,
    kRsaInputTooLong = -1,  // more than the key and the padding allow
    kRsaBadInput = -2,      // empty where bytes are needed, or a number not below the modulus
    kRsaNotPrivate = -3,    // a private-key operation on a public key
    kRsaRandomFailed = -4,  // the random generator failed
    kRsaFailed = -5,        // the operation itself failed (padding did not check, ...)
    kRsaVerifyFailed = -6,  // a signature that does not match
};

struct RsaResult {
    int status = kRsaFailed;
    Data data;  // nil unless status is kRsaOk
    bool ok() const { return status == kRsaOk; }
};

// An RSA key: public (modulus and exponent) or private. Operations on one key
// may run on several threads at once.
class RsaKey : public Object {
public:
    // The public key of a modulus and an exponent given as hexadecimal texts
    // ("010001"); nil when either is not hexadecimal or the key is unusable.
    static std::shared_ptr<RsaKey> publicKeyFromHex(const String& modulusHex, const String& exponentHex);
    // The RSA public key of an X.509 certificate, DER or PEM; nil when it does not
    // parse or holds no RSA key. Parsing does not judge trust.
    static std::shared_ptr<RsaKey> publicKeyFromCertificate(const Data& derOrPem);
    // A public key in SubjectPublicKeyInfo or PKCS#1 form, DER or PEM.
    static std::shared_ptr<RsaKey> publicKeyFromData(const Data& derOrPem);
    // A private key in PKCS#1 or PKCS#8 form, DER or PEM (optionally encrypted with a password).
    static std::shared_ptr<RsaKey> privateKeyFromData(const Data& derOrPem, const String& password = String());
    // A fresh key pair (for servers and tests); nil on failure.
    static std::shared_ptr<RsaKey> generate(unsigned bits, int exponent = 65537);

    ~RsaKey() override;

    bool isPrivate() const;
    std::size_t sizeInBytes() const;  // (bit length of the modulus + 7) / 8
    std::size_t bitLength() const;
    // Upper-case hexadecimal of the modulus and exponent, as read back.
    String modulusHex() const;
    String exponentHex() const;
    // The public half of this key.
    std::shared_ptr<RsaKey> publicKey() const;
    // PEM texts of the public key (SubjectPublicKeyInfo) and, for a private key, of the private key.
    String publicKeyPem() const;
    String privateKeyPem() const;

    // PKCS#1 v1.5 encryption with the public key (block type 2, random non-zero
    // padding from rng or the shared generator). At most sizeInBytes() - 11 bytes.
    RsaResult encrypt(const Data& plain, CtrDrbg* rng = nullptr) const;
    // PKCS#1 v1.5 decryption with the private key (block type 2).
    RsaResult decrypt(const Data& cipher) const;
    // Private-key "encryption" with block type 1 padding (0x00 0x01 0xFF... 0x00 data),
    // at most sizeInBytes() - 11 bytes; and the public-key operation that reverses it.
    RsaResult privateEncrypt(const Data& plain) const;
    RsaResult publicDecrypt(const Data& cipher) const;
    // Raw RSA: the input read as a big-endian number (at most sizeInBytes() bytes,
    // shorter input is zero-filled on the left), which must be below the modulus;
    // the output has exactly sizeInBytes() bytes.
    RsaResult publicRaw(const Data& input) const;
    RsaResult privateRaw(const Data& input) const;
    // PKCS#1 v1.5 signatures over the digest of the message.
    RsaResult sign(DigestAlgorithm algorithm, const Data& message) const;
    bool verify(DigestAlgorithm algorithm, const Data& message, const Data& signature) const;

    String className() const override { return "RsaKey"; }
    String description() const override;

    struct Impl;

protected:
    RsaKey();
    std::unique_ptr<Impl> impl_;
};

using RsaKeyRef = std::shared_ptr<RsaKey>;

}  // namespace px::crypto
