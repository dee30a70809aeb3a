#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>

namespace px::crypto {

enum class DigestAlgorithm { MD5, SHA1, SHA256 };

// Digests of the bytes (nil data digests no bytes). 16, 20 and 32 bytes long.
Data md5(const Data& bytes);
Data sha1(const Data& bytes);
Data sha256(const Data& bytes);
Data digest(DigestAlgorithm algorithm, const Data& bytes);

// HMAC with any key length (RFC 2104).
Data hmacSha1(const Data& key, const Data& message);
Data hmacSha256(const Data& key, const Data& message);

// Lower-case hexadecimal, two digits per byte.
String hexString(const Data& bytes);
// Bytes from hexadecimal text (either case, even length); nil for anything else.
Data dataFromHex(const String& hex);

// Digests of a text's UTF-8 bytes as lower-case hexadecimal; nil for a nil text.
String md5Hex(const String& text);
String sha1Hex(const String& text);
String sha256Hex(const String& text);

}  // namespace px::crypto
