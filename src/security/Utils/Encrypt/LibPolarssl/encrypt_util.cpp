#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/Log.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/crypto/Aes.h>
#include <px/crypto/Random.h>
#include <px/crypto/Rsa.h>
#include <px/storage/Bundle.h>
#include <px/system/Session.h>

namespace qxw::encrypt_util {
namespace {

constexpr const char* kExponentHex = "010001";
constexpr const char* kRsaPersonalisation = "rsa_encrypt";

// The launch's key material: written once when made, read-only afterwards
// (the modulus is filled once, under its own lock).
class KeyMaterial : public px::Object {
public:
    static std::shared_ptr<KeyMaterial> create() {
        auto k = std::shared_ptr<KeyMaterial>(new KeyMaterial());
        k->load();
        return k;
    }
    ~KeyMaterial() override {
        wipe(randomKey_.data(), randomKey_.size());
        wipe(localKey_.data(), localKey_.size());
    }
    px::String className() const override { return "TulvanWalletEncryptKeys"; }

    std::array<unsigned char, kKeyLength + 1> randomKey_{};
    std::array<unsigned char, kKeyLength + 1> localKey_{};
    bool hasLocalKey_ = false;

    std::string modulus() {
        std::lock_guard<std::mutex> lock(nMutex_);
        if (n_.empty()) n_ = assembleModulus();
        return n_;
    }

    // The server's public key, parsed from the modulus once for the launch.
    px::crypto::RsaKeyRef publicKey() {
        std::lock_guard<std::mutex> lock(nMutex_);
        if (!publicKey_) {
            if (n_.empty()) n_ = assembleModulus();
            if (!n_.empty()) publicKey_ = px::crypto::RsaKey::publicKeyFromHex(px::String(n_), kExponentHex);
        }
        return publicKey_;
    }

private:
    KeyMaterial() = default;

    // One setting piece decoded from Base64 (at most `limit` bytes), or none.
    static std::optional<std::string> piece(const px::Value& setting, std::size_t limit) {
        px::String b64 = setting.string();
        if (b64.isNil() || b64.isEmpty()) return std::nullopt;
        px::Data d = px::Base64::decode(b64);
        if (d.isNil() || d.length() >= limit) return std::nullopt;
        std::string s(reinterpret_cast<const char*>(d.bytes()), d.length());
        // The pieces are zero-terminated texts: anything after a zero byte is not part of them.
        s.resize(std::strlen(s.c_str()));
        return s;
    }

    void load() {
        // Session key: each position picks a class (digit, lower, upper) with equal chance,
        // then a character of that class.
        static const char* const classes[] = {"0123456789", "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
        for (std::size_t i = 0; i < kKeyLength; ++i) {
            const char* cls = classes[px::crypto::randomUniform(3)];
            randomKey_[i] =
                static_cast<unsigned char>(cls[px::crypto::randomUniform(static_cast<uint32_t>(std::strlen(cls)))]);
        }
        px::Dictionary settings = readSettings();
        // Only the public modulus pieces are kept for the first RSA use.
        modulusA_ = settings.objectForKey(kSettingModulusA);
        modulusB_ = settings.objectForKey(kSettingModulusB);
        auto a = piece(settings.objectForKey(kSettingLocalKeyA), 512);
        auto b = piece(settings.objectForKey(kSettingLocalKeyB), 512);
        if (a && b && a->size() + b->size() == kKeyLength) {
            std::memcpy(localKey_.data(), a->data(), a->size());
            std::memcpy(localKey_.data() + a->size(), b->data(), b->size());
            hasLocalKey_ = true;
        } else {
            px::log::warning("security settings: the local key is not configured");
        }
        wipeText(a);
        wipeText(b);
    }

    static void wipeText(std::optional<std::string>& s) {
        if (s) wipe(s->data(), s->size());
    }

    static px::Dictionary readSettings() {
        auto bundle = px::storage::Bundle::resourceBundle();
        if (!bundle) return {};
        return bundle->propertyListNamed(kSecuritySettingsName).dictionary();
    }

    std::string assembleModulus() const {
        auto a = piece(modulusA_, 1024);
        auto b = piece(modulusB_, 1024);
        if (!a || !b || a->size() + b->size() != kModulusDigits) return {};
        return *a + *b;
    }

    px::Value modulusA_, modulusB_;
    std::mutex nMutex_;
    std::string n_;
    px::crypto::RsaKeyRef publicKey_;
};

KeyMaterial& keys() {
    if (auto session = px::system::Session::current()) return *session->singleton<KeyMaterial>();
    // Outside an app launch (tools, servers): one set for the process.
    static std::shared_ptr<KeyMaterial> processKeys = KeyMaterial::create();
    return *processKeys;
}

px::crypto::RsaKeyRef serverPublicKey() { return keys().publicKey(); }

}  // namespace

void wipe(void* p, std::size_t n) { px::crypto::secureZero(p, n); }

void init() { (void)keys(); }
void my_createN() { (void)keys().modulus(); }
const unsigned char* randomKey() { return keys().randomKey_.data(); }
const unsigned char* localKey() { return keys().localKey_.data(); }
bool hasLocalKey() { return keys().hasLocalKey_; }
std::string modulusHex() { return keys().modulus(); }

namespace {

// The smallest multiple of 16 holding the text and at least two zero bytes.
std::size_t paddedLength(std::size_t length) { return (length + 17) & ~std::size_t(15); }

// The text zero-padded to `padded` bytes at `out`, encrypted there in place: the only copy of the
// plain text is the one the cipher text overwrites. On failure those bytes are wiped.
int encryptInPlace(const char* plain, std::size_t length, unsigned char* out, std::size_t padded,
                   const unsigned char* key) {
    std::memmove(out, plain, length);
    std::memset(out + length, 0, padded - length);
    const int status = px::crypto::aesCbcEncryptInPlace(key, kKeyLength, out, padded);
    if (status == px::crypto::kCCSuccess) return kEncryptOk;
    wipe(out, padded);
    return status == px::crypto::kCCParamError ? kEncryptKeySetupFailed : kEncryptCipherFailed;
}

}  // namespace

int my_aes_cbc_encrypt(const char* plain, unsigned char* output, int* outputLength, int capacity,
                       const unsigned char* key) {
    if (!plain || !output || !outputLength || !key) return kEncryptCipherFailed;
    const std::size_t length = std::strlen(plain);
    const std::size_t padded = paddedLength(length);
    if (capacity < 0 || padded > static_cast<std::size_t>(capacity)) return kEncryptOutputTooSmall;
    *outputLength = static_cast<int>(padded);
    return encryptInPlace(plain, length, output, padded, key);
}

int my_aes_cbc_decrypt(const unsigned char* cipher, int cipherLength, unsigned char* output, int capacity,
                       const unsigned char* key) {
    if (!output || !key || cipherLength < 0 || (cipherLength > 0 && !cipher)) return kEncryptAesDecryptFailed;
    if (cipherLength % 16 != 0) return kEncryptBadCipherLength;
    if (cipherLength > capacity) return kEncryptOutputTooSmall;
    std::memset(output, 0, static_cast<std::size_t>(capacity));
    if (cipherLength == 0) return kEncryptOk;
    auto result = px::crypto::aesCbcDecrypt(px::Data(key, kKeyLength), px::Data(),
                                            px::Data(cipher, static_cast<std::size_t>(cipherLength)),
                                            px::crypto::AesPadding::None);
    if (result.status == px::crypto::kCCParamError) return kEncryptKeySetupFailed;
    if (!result.ok() || result.data.length() != static_cast<std::size_t>(cipherLength)) return kEncryptAesDecryptFailed;
    std::memcpy(output, result.data.bytes(), result.data.length());
    wipe(result.data.vec().data(), result.data.length());
    return kEncryptOk;
}

int my_rsa_encrypt(const char* text, unsigned char* output, int capacity, int* outputLength) {
    if (!text || !output || !outputLength) return kEncryptCipherFailed;
    my_createN();
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(kRsaMaxInput)) {
        px::log::warning("字符串超过了200");
        return kEncryptRsaInputTooLong;
    }
    auto key = serverPublicKey();
    if (!key) return kEncryptKeySetupFailed;
    const std::size_t k = key->sizeInBytes();
    *outputLength = static_cast<int>(k);
    if (capacity < 0 || static_cast<std::size_t>(capacity) < k) {
        px::log::warning("输出缓存太短");
        return kEncryptOutputTooSmall;
    }
    auto rng = px::crypto::CtrDrbg::create(kRsaPersonalisation);
    if (!rng) return kEncryptRandomSeedFailed;
    auto result = key->encrypt(px::Data(text, length), rng.get());
    if (!result.ok() || result.data.length() != k) return kEncryptCipherFailed;
    std::memcpy(output, result.data.bytes(), k);
    return kEncryptOk;
}

int my_rsa_decrypt_pub(const char* base64, unsigned char* output, int capacity, int* outputLength) {
    if (!base64 || !output || !outputLength) return kEncryptCipherFailed;
    px::Data block = px::Base64::decode(px::String(std::string_view(base64)));
    if (block.isNil() || block.length() > kRsaDecodeBufferSize) {
        *outputLength = 0;
        return kEncryptOk;  // nothing written
    }
    my_createN();
    auto key = serverPublicKey();
    if (!key) return kEncryptKeySetupFailed;
    *outputLength = static_cast<int>(key->sizeInBytes());
    if (capacity < 0 || static_cast<std::size_t>(capacity) < key->sizeInBytes()) {
        px::log::warning("输出缓存太短");
        return kEncryptOutputTooSmall;
    }
    if (!px::crypto::CtrDrbg::create(kRsaPersonalisation)) return kEncryptRandomSeedFailed;
    auto result = key->publicDecrypt(block);
    if (!result.ok() || result.data.length() > static_cast<std::size_t>(capacity)) return kEncryptCipherFailed;
    std::memcpy(output, result.data.bytes(), result.data.length());
    *outputLength = static_cast<int>(result.data.length());
    return kEncryptOk;
}

px::String encrypt_aes_base64(const char* plain, const unsigned char* key) {
    if (!plain || !key) return px::String();
    const std::size_t length = std::strlen(plain);
    const std::size_t padded = paddedLength(length);
    // What the fixed 10240-byte buffers cannot hold fails: the cipher text, and the Base64 text
    // with its terminator.
    if (padded > kAesBufferSize || 4 * ((8 + padded + 2) / 3) + 1 > kAesBufferSize) return px::String();
    // The frame: the 8-byte little-endian length, then the cipher text, made where it lies.
    std::vector<uint8_t> frame(8 + padded);
    for (int i = 0; i < 8; ++i) frame[i] = static_cast<uint8_t>((static_cast<uint64_t>(length) >> (8 * i)) & 0xFF);
    if (encryptInPlace(plain, length, frame.data() + 8, padded, key) != kEncryptOk) return px::String();
    return px::Base64::encode(px::Data(std::move(frame)));
}

std::optional<std::string> decrypt_aes_base64(const char* base64, const unsigned char* key) {
    if (!base64 || !key) return std::nullopt;
    px::Data frame = px::Base64::decode(px::String(std::string_view(base64)));
    if (frame.isNil() || frame.length() == 0 || frame.length() > kAesBufferSize || frame.length() < 8)
        return std::nullopt;
    uint32_t length = 0;  // the low 32 bits of the little-endian prefix
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(frame.bytes()[i]) << (8 * i);
    const int cipherLength = static_cast<int>(frame.length() - 8);
    std::vector<unsigned char> plain(kAesBufferSize);
    if (my_aes_cbc_decrypt(frame.bytes() + 8, cipherLength, plain.data(), static_cast<int>(plain.size()), key) !=
        kEncryptOk)
        return std::nullopt;
    if (length > static_cast<uint32_t>(cipherLength)) {
        wipe(plain.data(), plain.size());
        return std::nullopt;
    }
    std::string out(reinterpret_cast<const char*>(plain.data()), length);
    wipe(plain.data(), plain.size());
    return out;
}

px::String my_rsa_decrypt_base64_pub(const px::String& base64) {
    if (base64.isNil()) return px::String();
    std::vector<unsigned char> out(kAesBufferSize);
    int length = 0;
    int code = my_rsa_decrypt_pub(base64.utf8().c_str(), out.data(), 2048, &length);
    if (code != kEncryptOk || length == 0) return px::String();
    return px::String::fromUtf8Bytes(out.data(), static_cast<std::size_t>(length));
}

}  // namespace qxw::encrypt_util
