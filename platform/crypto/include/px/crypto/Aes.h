#pragma once
#include <px/base/Data.h>

namespace px::crypto {

// Result codes of the symmetric cipher, numbered as the platform's cipher
// status values so callers can log and compare them as they stand.
inline constexpr int kCCSuccess = 0;
inline constexpr int kCCParamError = -4300;  // wrong key or IV length
inline constexpr int kCCBufferTooSmall = -4301;
inline constexpr int kCCMemoryFailure = -4302;
inline constexpr int kCCAlignmentError = -4303;  // input not a multiple of 16 where it must be
inline constexpr int kCCDecodeError = -4304;     // bad PKCS#7 padding on decryption

enum class AesPadding { None, PKCS7 };

struct AesResult {
    int status = kCCParamError;
    Data data;  // nil unless status is kCCSuccess
    bool ok() const { return status == kCCSuccess; }
};

inline constexpr std::size_t kAesBlockSize = 16;

// AES in CBC mode. The key has 16, 24 or 32 bytes (AES-128, -192, -256); the IV
// has 16 bytes, or is nil/empty for 16 zero bytes. Without padding the input
// must be a multiple of 16 bytes (else kCCAlignmentError); with PKCS#7 padding
// encryption always adds 1 to 16 bytes and decryption checks and removes them.
AesResult aesCbcEncrypt(const Data& key, const Data& iv, const Data& input, AesPadding padding);
AesResult aesCbcDecrypt(const Data& key, const Data& iv, const Data& input, AesPadding padding);

// AES-CBC encryption without padding of `length` bytes (a multiple of 16) in place: each block is
// read before its cipher text overwrites it, so no copy of the plain text is made. The key has
// 16, 24 or 32 bytes; the IV is 16 zero bytes when `iv` is null. Answers kCCSuccess,
// kCCParamError (key length) or kCCAlignmentError (length); the key schedule is wiped.
int aesCbcEncryptInPlace(const uint8_t* key, std::size_t keyLength, uint8_t* bytes, std::size_t length,
                         const uint8_t* iv = nullptr);

// Overwrites `n` bytes at `p` with zeros in a way the compiler may not drop, even when the memory
// is released right after (key material, tokens, plain texts).
void secureZero(void* p, std::size_t n);

}  // namespace px::crypto
