#pragma once
#include <memory>

#include <px/base/Data.h>
#include <px/base/String.h>

namespace sandbox {

using px::Data;
using px::String;

// The server's half of the wallet's field encryption, written independently of the SDK
// (OpenSSL): it unwraps the RSA-wrapped session key a client sends as `key`, reads fields
// the client encrypted with that key, and encrypts answer fields ("..._ec") with the local
// key both sides hold.
//
// Cipher texts are Base64 of an 8-byte little-endian plain length followed by
// AES-256-CBC output (zero IV, zero padding of at least two bytes).
class WalletCrypto {
public:
    // The sandbox's TEST keys: the private key in apps/sandbox-server/keys and the local
    // key pieces of the SDK's resource bundle settings ("security.plist"). Nil when either
    // cannot be read.
    static std::shared_ptr<WalletCrypto> loadTestKeys();
    // From a PEM private key and the 32-character local key; nil when either is unusable.
    static std::shared_ptr<WalletCrypto> create(const String& privateKeyPem, const String& localKey);
    ~WalletCrypto();
    WalletCrypto(const WalletCrypto&) = delete;
    WalletCrypto& operator=(const WalletCrypto&) = delete;

    // The session key inside a `key` parameter (Base64 of a PKCS#1 v1.5 block);
    // nil unless it unwraps to 32 characters.
    String unwrapSessionKey(const String& key) const;
    // Block type 1 of the private key over `plain` (what a client's public-key decryption reads),
    // Base64; nil on failure.
    String privateEncryptBase64(const Data& plain) const;

    const String& localKey() const { return localKey_; }
    String encryptWithLocalKey(const String& plain) const { return encrypt(plain, localKey_); }
    String decryptWithLocalKey(const String& cipher) const { return decrypt(cipher, localKey_); }

    // Under any 32-character key: nil when the key or the input is unusable.
    static String encrypt(const String& plain, const String& key);
    static String decrypt(const String& cipher, const String& key);

private:
    WalletCrypto() = default;
    struct Key;
    std::unique_ptr<Key> key_;
    String localKey_;
};

// Where the sandbox's test key files are (the source tree's apps/sandbox-server/keys).
String walletTestKeyDirectory();

}  // namespace sandbox
