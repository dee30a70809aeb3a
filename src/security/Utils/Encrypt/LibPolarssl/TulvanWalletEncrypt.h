#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// The wallet's encryption entry points. Class operations only; none of them
// throws: failures give "" or nil as documented per operation.
//
// Cipher texts are Base64 (standard alphabet, "=" padding) of an 8-byte
// little-endian plain length followed by AES-256-CBC output (zero IV, zero
// padding of at least two bytes).
class TulvanWalletEncrypt : public px::Object {
    PX_CLASS("TulvanWalletEncrypt")
    // Draws the launch's session key and assembles the local key (also done on
    // first use of any entry point).
    static void initialize();

    // Framed cipher text under a 32-byte key; nil for a nil or empty text, "" on failure
    // (a plain text above 7662 bytes included).
    static px::String encryptKey(const px::String& text, const unsigned char* key);
    // The plain text; nil for a nil or empty input or plain bytes that are not UTF-8,
    // "" on any other failure.
    static px::String decryptKey(const px::String& text, const unsigned char* key);

    // Under the session key (the server reads it with safePayGetPW).
    static px::String safePayEncrypt(const px::String& text);
    static px::String safePayDecrypt(const px::String& text);
    // Under the local key the server also holds; "" when no local key is configured.
    static px::String safePayLocalEncrypt(const px::String& text);
    static px::String safePayLocalDecrypt(const px::String& text);
    // Base64 of the session key encrypted with the server's RSA public key
    // (344 characters for a 2048-bit key, different on every call); "" on failure.
    static px::String safePayGetPW();
    // Lower-case hexadecimal MD5 of the UTF-8 bytes; nil for nil.
    static px::String safePayMD5(const px::String& text);
    // Three non-negative 31-bit random numbers printed one after the other.
    static px::String safePaySeed();
    // Bytes 0x60 to 0x7F lose 0x20 (a-z become A-Z); every byte becomes one
    // character (U+0000 to U+00FF). Nil for nil, "" for "".
    static px::String safepayCapitalString(const px::String& text);

protected:
    TulvanWalletEncrypt() = default;
};

}  // namespace qxw
