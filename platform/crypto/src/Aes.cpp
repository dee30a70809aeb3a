/*
 * Encrypts and decrypts with AES-CBC through mbed TLS. The two Data functions share run(), which
 * checks the lengths, pads, ciphers into a second buffer and strips the padding; the in-place
 * function hands the caller's own memory to the library. Calls share no state, since each sets up
 * its own context and its own copy of the IV.
 */
#include <px/crypto/Aes.h>

#include <mbedtls/aes.h>
#include <mbedtls/platform_util.h>

#include <cstring>

namespace px::crypto {

namespace {

// Ties the library context to a scope, so the key schedule is freed on each return path, early
// ones included.
struct AesContext {
    mbedtls_aes_context ctx;
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
};

AesResult run(bool encrypting, const Data& key, const Data& iv, const Data& input, AesPadding padding) {
    std::size_t keyLen = key.length();
    if (keyLen != 16 && keyLen != 24 && keyLen != 32) return {kCCParamError, Data()};
    // The library overwrites the IV with the last cipher block as it chains, so it gets this copy
    // and the caller's bytes stay unchanged.
    unsigned char ivBytes[16] = {0};
    if (iv.length() == 16) std::memcpy(ivBytes, iv.bytes(), 16);
    else if (iv.length() != 0) return {kCCParamError, Data()};

    std::vector<uint8_t> buffer(input.bytes(), input.bytes() + input.length());
    if (encrypting && padding == AesPadding::PKCS7) {
        // An input of 20 bytes gets 12 bytes of value 12; one of 16 bytes gets a whole block of
        // 16, so decryption always finds a count to read.
        std::size_t pad = kAesBlockSize - buffer.size() % kAesBlockSize;
        buffer.insert(buffer.end(), pad, uint8_t(pad));
    }
    if (buffer.size() % kAesBlockSize) return {kCCAlignmentError, Data()};
    // Padded cipher text has at least one block. This also guarantees that out.back() below has a
    // byte to read.
    if (!encrypting && padding == AesPadding::PKCS7 && buffer.empty()) return {kCCDecodeError, Data()};

    AesContext aes;
    // CBC decryption runs the inverse cipher, which needs its own key schedule. The library takes
    // the key size in bits.
    int rc = encrypting ? mbedtls_aes_setkey_enc(&aes.ctx, key.bytes(), unsigned(keyLen * 8))
                        : mbedtls_aes_setkey_dec(&aes.ctx, key.bytes(), unsigned(keyLen * 8));
    if (rc != 0) return {kCCParamError, Data()};
    std::vector<uint8_t> out(buffer.size());
    // Empty input without padding skips the cipher and succeeds with no bytes.
    if (!buffer.empty()) {
        rc = mbedtls_aes_crypt_cbc(&aes.ctx, encrypting ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, buffer.size(),
                                   ivBytes, buffer.data(), out.data());
        mbedtls_platform_zeroize(buffer.data(), buffer.size());
        if (rc != 0) return {kCCAlignmentError, Data()};
    }
    if (!encrypting && padding == AesPadding::PKCS7) {
        // Check every padding byte before trusting the count.
        uint8_t pad = out.back();
        bool good = pad >= 1 && pad <= kAesBlockSize;
        // For a last byte of 3, the last three bytes must all be 3, and a 16-byte result then
        // shrinks to 13. The range check above keeps the index inside the final block.
        for (std::size_t i = 0; good && i < pad; ++i) good = out[out.size() - 1 - i] == pad;
        if (!good) {
            mbedtls_platform_zeroize(out.data(), out.size());
            return {kCCDecodeError, Data()};
        }
        out.resize(out.size() - pad);
    }
    return {kCCSuccess, Data(std::move(out))};
}

}  // namespace

AesResult aesCbcEncrypt(const Data& key, const Data& iv, const Data& input, AesPadding padding) {
    return run(true, key, iv, input, padding);
}

int aesCbcEncryptInPlace(const uint8_t* key, std::size_t keyLength, uint8_t* bytes, std::size_t length,
                         const uint8_t* iv) {
    if (!key || (keyLength != 16 && keyLength != 24 && keyLength != 32)) return kCCParamError;
    // A null pointer is accepted when the length is 0, and the call then succeeds without touching
    // memory.
    if (length % kAesBlockSize || (length && !bytes)) return kCCAlignmentError;
    unsigned char ivBytes[16] = {0};
    // A given IV must have 16 readable bytes, as no length is passed to check.
    if (iv) std::memcpy(ivBytes, iv, 16);
    AesContext aes;
    if (mbedtls_aes_setkey_enc(&aes.ctx, key, unsigned(keyLength * 8)) != 0) return kCCParamError;
    // CBC encryption reads a block (and the one before, as the chaining value) before it writes
    // that block, so the output may be the input.
    if (length && mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_ENCRYPT, length, ivBytes, bytes, bytes) != 0)
        return kCCAlignmentError;
    return kCCSuccess;
}

void secureZero(void* p, std::size_t n) {
    if (p && n) mbedtls_platform_zeroize(p, n);
}

AesResult aesCbcDecrypt(const Data& key, const Data& iv, const Data& input, AesPadding padding) {
    return run(false, key, iv, input, padding);
}

}  // namespace px::crypto
