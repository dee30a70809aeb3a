/*
 * Does the server's side of the wallet encryption with an RSA private key and AES. loadTestKeys
 * reads the key material and hands it to create, which checks it and builds the object.
 * unwrapSessionKey recovers a 32-byte key from an RSA block, and encrypt and decrypt take such a
 * key to write and read Base64 frames. The string methods report failure as a nil String, which
 * differs from an empty text.
 */
#include <sandbox/Server.h>
#include <sandbox/WalletCrypto.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/PropertyList.h>
#include <px/base/Value.h>

using namespace px;

#ifndef PX_SANDBOX_KEY_DIR
#error "PX_SANDBOX_KEY_DIR must name the sandbox's key folder"
#endif
#ifndef PX_SANDBOX_RESOURCES_DIR
#error "PX_SANDBOX_RESOURCES_DIR must name the SDK's resources folder"
#endif

namespace sandbox {

struct WalletCrypto::Key {
    EVP_PKEY* pkey = nullptr;
    // Key owns the handle; EVP_PKEY_free accepts null, so a Key that was never filled is fine.
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

constexpr std::size_t kKeyLength = 32;

// AES-256-CBC without padding, zero IV; empty on failure.
std::vector<uint8_t> aes(bool encrypt, const std::vector<uint8_t>& input, const String& key) {
    // With padding off, the input must already be whole 16-byte blocks.
    if (key.utf8().size() != kKeyLength || input.size() % 16 != 0) return {};
    // One spare block, since EVP_CipherUpdate may in general write up to a block more than it is
    // given.
    std::vector<uint8_t> out(input.size() + 16);
    unsigned char iv[16] = {0};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    bool ok = ctx &&
              EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                                reinterpret_cast<const unsigned char*>(key.utf8().data()), iv, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_CipherUpdate(ctx, out.data(), &n1, input.data(), static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) == 1;
    // Runs on failure too, and accepts the null left by a failed allocation.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

}  // namespace

String walletTestKeyDirectory() { return PX_SANDBOX_KEY_DIR; }

std::shared_ptr<WalletCrypto> WalletCrypto::loadTestKeys() {
    std::string pem = readFile(std::string(PX_SANDBOX_KEY_DIR) + "/TEST-ONLY-wallet-rsa-private.pem");
    std::string plist = readFile(std::string(PX_SANDBOX_RESOURCES_DIR) + "/TulvanWallet_Portal.bundle/security.plist");
    if (pem.empty() || plist.empty()) return nullptr;
    Value settings = PropertyListSerialization::propertyListWithData(Data::fromString(plist));
    Data a = Base64::decode(settings["localKeyA"].string());
    Data b = Base64::decode(settings["localKeyB"].string());
    if (a.isNil() || b.isNil()) return nullptr;
    // The key is part A followed by part B, and the order matters. create requires 32 bytes in
    // total: 16 and 16 pass, 16 and 15 give null.
    std::string local(reinterpret_cast<const char*>(a.bytes()), a.length());
    local.append(reinterpret_cast<const char*>(b.bytes()), b.length());
    return create(String(pem), String(local));
}

std::shared_ptr<WalletCrypto> WalletCrypto::create(const String& privateKeyPem, const String& localKey) {
    if (privateKeyPem.isNil() || localKey.utf8().size() != kKeyLength) return nullptr;
    BIO* bio = BIO_new_mem_buf(privateKeyPem.utf8().data(), static_cast<int>(privateKeyPem.utf8().size()));
    if (!bio) return nullptr;
    EVP_PKEY* pkey = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!pkey) return nullptr;
    std::shared_ptr<WalletCrypto> c(new WalletCrypto());
    c->key_ = std::make_unique<Key>();
    // From here the Key frees the handle when the object goes away.
    c->key_->pkey = pkey;
    c->localKey_ = localKey;
    return c;
}

// Placed after the definition of Key, because destroying a unique_ptr needs the complete type.
WalletCrypto::~WalletCrypto() = default;

String WalletCrypto::unwrapSessionKey(const String& key) const {
    Data block = Base64::decode(key);
    if (block.isNil() || block.length() == 0) return String();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    std::vector<uint8_t> out(static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey)));
    // On input n is the room in out, which is the modulus size (256 bytes for a 2048-bit key); on
    // return it is the length of the recovered bytes.
    std::size_t n = out.size();
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_decrypt(ctx, out.data(), &n, block.bytes(), block.length()) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok || n != kKeyLength) return String();
    return String::fromUtf8Bytes(out.data(), n);
}

// The holder of the public key can recover these bytes. The padding takes at least 11 bytes, so a
// 2048-bit key accepts up to 245; longer input fails and returns nil.
String WalletCrypto::privateEncryptBase64(const Data& plain) const {
    if (plain.isNil()) return String();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    std::vector<uint8_t> out(static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey)));
    std::size_t n = out.size();
    // Signing without a digest applies block type 1 padding to the bytes as they are.
    bool ok = ctx && EVP_PKEY_sign_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_sign(ctx, out.data(), &n, plain.bytes(), plain.length()) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return String();
    return Base64::encode(Data(out.data(), n));
}

String WalletCrypto::encrypt(const String& plain, const String& key) {
    if (plain.isNil()) return String();
    const std::string& text = plain.utf8();
    // Rounds size + 2 up to a multiple of 16, so at least two zero bytes follow the text: 0 and 14
    // bytes give 16, while 15 and 16 give 32. The buffer is never empty, so an empty result from
    // aes means failure.
    std::vector<uint8_t> padded((text.size() + 17) & ~std::size_t(15), 0);
    std::memcpy(padded.data(), text.data(), text.size());
    std::vector<uint8_t> cipher = aes(true, padded, key);
    if (cipher.empty()) return String();
    std::vector<uint8_t> frame(8);
    const uint64_t length = text.size();
    // The unpadded length goes first, low byte first: 300 is stored as 44, 1 and six zeros.
    // decrypt needs it to tell text from zero padding.
    for (int i = 0; i < 8; ++i) frame[i] = static_cast<uint8_t>(length >> (8 * i));
    frame.insert(frame.end(), cipher.begin(), cipher.end());
    return Base64::encode(Data(std::move(frame)));
}

String WalletCrypto::decrypt(const String& cipher, const String& key) {
    Data frame = Base64::decode(cipher);
    if (frame.isNil() || frame.length() < 8) return String();
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i) length |= static_cast<uint64_t>(frame.bytes()[i]) << (8 * i);
    std::vector<uint8_t> body(frame.bytes() + 8, frame.bytes() + frame.length());
    // A bare 8-byte header is valid only for length 0 and gives an empty text; any other length
    // without a body is a failure.
    if (body.empty()) return length == 0 ? String::empty() : String();
    std::vector<uint8_t> plain = aes(false, body, key);
    // The length comes from the message, so it is checked against the decrypted size before it
    // limits the read below. A body that is not whole blocks has already come back empty from aes.
    if (plain.empty() || length > plain.size()) return String();
    return String::fromUtf8Bytes(plain.data(), static_cast<std::size_t>(length));
}

}  // namespace sandbox
