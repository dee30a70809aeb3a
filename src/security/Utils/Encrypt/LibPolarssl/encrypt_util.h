#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include <px/base/String.h>

// The byte-level layer under TulvanWalletEncrypt: AES-256-CBC with the wallet's
// own framing, RSA PKCS#1 v1.5 with the server's public key, and the process's
// key material. Texts cross this layer as zero-terminated byte strings.
namespace qxw::encrypt_util {

// Result codes (0 is success).
inline constexpr int kEncryptOk = 0;
inline constexpr int kEncryptRsaInputTooLong = -1;  // RSA input longer than 200 bytes
inline constexpr int kEncryptOutputTooSmall = -4;
inline constexpr int kEncryptOutOfMemory = -5;
inline constexpr int kEncryptCipherFailed = -6;
inline constexpr int kEncryptKeySetupFailed = -7;
inline constexpr int kEncryptRandomSeedFailed = -8;
inline constexpr int kEncryptAesDecryptFailed = -9;
inline constexpr int kEncryptBadCipherLength = -10;

inline constexpr int kRsaMaxInput = 200;
inline constexpr std::size_t kAesBufferSize = 10240;
inline constexpr std::size_t kRsaBufferSize = 512;
inline constexpr std::size_t kRsaDecodeBufferSize = 102400;
inline constexpr std::size_t kKeyLength = 32;
inline constexpr std::size_t kModulusDigits = 512;

// Where the host's copy of the key settings lives: a property list in the SDK's
// resource bundle with the Base64 pieces "localKeyA", "localKeyB" (the local
// key) and "rsaModulusA", "rsaModulusB" (the server's modulus in hexadecimal).
inline constexpr const char* kSecuritySettingsName = "security";
inline constexpr const char* kSettingLocalKeyA = "localKeyA";
inline constexpr const char* kSettingLocalKeyB = "localKeyB";
inline constexpr const char* kSettingModulusA = "rsaModulusA";
inline constexpr const char* kSettingModulusB = "rsaModulusB";

// Draws the session key and assembles the local key (once per launch; later
// calls do nothing).
void init();
// Fills the modulus from the settings while it is still empty.
void my_createN();

// The 32 key bytes of the launch (zero-terminated, 33 bytes). The local key is
// all zero when its settings did not give exactly 32 characters.
const unsigned char* randomKey();
const unsigned char* localKey();
bool hasLocalKey();
// The modulus text (empty when the settings did not give 512 digits).
std::string modulusHex();

// AES-256-CBC, zero IV, zero padding of at least two bytes.
int my_aes_cbc_encrypt(const char* plain, unsigned char* output, int* outputLength, int capacity,
                       const unsigned char* key);
int my_aes_cbc_decrypt(const unsigned char* cipher, int cipherLength, unsigned char* output, int capacity,
                       const unsigned char* key);
// RSA PKCS#1 v1.5 encryption of a text (at most 200 bytes) with the server's public key.
int my_rsa_encrypt(const char* text, unsigned char* output, int capacity, int* outputLength);
// Public-key decryption of a Base64 block made with the private key (block type 1).
int my_rsa_decrypt_pub(const char* base64, unsigned char* output, int capacity, int* outputLength);

// The framed cipher text (Base64 of the 8-byte little-endian plain length and
// the AES output), or nil.
px::String encrypt_aes_base64(const char* plain, const unsigned char* key);
// The plain text of a framed cipher text, or none.
std::optional<std::string> decrypt_aes_base64(const char* base64, const unsigned char* key);
// my_rsa_decrypt_pub over a text: the plain text (UTF-8), or nil.
px::String my_rsa_decrypt_base64_pub(const px::String& base64);

// Overwrites `n` bytes at `p` with zeros in one call the compiler may not drop, even when the
// memory is released right after (key material, tokens, plain texts).
void wipe(void* p, std::size_t n);

}  // namespace qxw::encrypt_util
