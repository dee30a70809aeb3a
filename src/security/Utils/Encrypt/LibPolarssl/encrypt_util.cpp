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

void wipe(void* p, std::size_t n) {
    volatile unsigned char* v = static_cast<volatile unsigned char*>(p);
    while (n--) *v++ = 0;
}

void init() { (void)keys(); }
void my_createN() { (void)keys().modulus(); }
const unsigned char* randomKey() { return keys().randomKey_.data(); }
const unsigned char* localKey() { return keys().localKey_.data(); }
bool hasLocalKey() { return keys().hasLocalKey_; }
std::string modulusHex() { return keys().modulus(); }

int my_aes_cbc_encrypt(const char* plain, unsigned char* output, int* outputLength, int capacity,
                       const unsigned char* key) {
    if (!plain || !output || !outputLength || !key) return kEncryptCipherFailed;
    const std::size_t length = std::strlen(plain);
    // The smallest multiple of 16 holding the text and at least two zero bytes.
    const std::size_t padded = (length + 17) & ~std::size_t(15);
    if (capacity < 0 || padded > static_cast<std::size_t>(capacity)) return kEncryptOutputTooSmall;
    *outputLength = static_cast<int>(padded);
    std::memset(output, 0, static_cast<std::size_t>(capacity));
    std::vector<uint8_t> block;
    try {
        block.assign(padded, 0);
    } catch (const std::bad_alloc&) {
        return kEncryptOutOfMemory;
    }
    std::memcpy(block.data(), plain, length);
    px::Data input(std::move(block));
    auto result = px::crypto::aesCbcEncrypt(px::Data(key, kKeyLength), px::Data(), input, px::crypto::AesPadding::None);
    wipe(input.vec().data(), input.length());
    if (result.status == px::crypto::kCCParamError) return kEncryptKeySetupFailed;
    if (!result.ok() || result.data.length() != padded) return kEncryptCipherFailed;
    std::memcpy(output, result.data.bytes(), padded);
    return kEncryptOk;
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

std::optional<std::string> encrypt_aes_base64(const char* plain, const unsigned char* key) {
    if (!plain || !key) return std::nullopt;
    // The cipher text needs only its padded size; what the fixed buffer cannot hold fails as before.
    const std::size_t padded = (std::strlen(plain) + 17) & ~std::size_t(15);
    if (padded > kAesBufferSize) return std::nullopt;
    std::vector<unsigned char> cipher(padded);
    int cipherLength = 0;
    if (my_aes_cbc_encrypt(plain, cipher.data(), &cipherLength, static_cast<int>(cipher.size()), key) != kEncryptOk)
        return std::nullopt;
    const int64_t length = static_cast<int64_t>(std::strlen(plain));
    std::vector<uint8_t> frame(8 + static_cast<std::size_t>(cipherLength));
    for (int i = 0; i < 8; ++i) frame[i] = static_cast<uint8_t>((static_cast<uint64_t>(length) >> (8 * i)) & 0xFF);
    std::memcpy(frame.data() + 8, cipher.data(), static_cast<std::size_t>(cipherLength));
    // The Base64 text and its terminator must fit the 10240-byte buffer.
    const std::size_t encodedLength = 4 * ((frame.size() + 2) / 3);
    if (encodedLength + 1 > kAesBufferSize) return std::nullopt;
    px::String text = px::Base64::encode(px::Data(std::move(frame)));
    if (text.isNil()) return std::nullopt;
    return text.utf8();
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
